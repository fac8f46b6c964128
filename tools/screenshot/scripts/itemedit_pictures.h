#pragma once
// Pictures of itemedit's form, each from a scripted run of the form on the sample "items.dat" in
// the current directory (the sample world's items folder).

#include "picture_script.h"

// Item 01, the sample's Short Sword, as the form opens; the pointer on NEXT.
Shot ItemFormPicture();
// The same item with its On Attack field open for editing and a new text typed in it.
Shot FieldEditPicture();
