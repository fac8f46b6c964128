#pragma once
// Pictures of screenxfer's dialogs, each from a scripted run of the whole program standing in
// the copy of the samples in H:\world (see sample_drive.h).

#include "picture_script.h"

// The source file browser with the focus on the file list and worlds.dat highlighted.
Shot FileBrowserPicture();
// The source entry list of dungeon.dat, scrolled by a page, an entry clicked, the pointer on OK.
Shot EntryListPicture();
// "SOURCE ENTRY DOES NOT EXIST" on the program's black screen.
Shot MessageBoxPicture();
