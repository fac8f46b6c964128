#pragma once
// Pictures of itemedit's form, each from a scripted run of the form on an "items.dat" of a few
// sample items written into the current directory (the sample drive's ITEMS).

#include "picture_script.h"

// Item 03, a sellable weapon with a REF label, reached with "]" twice; the pointer on NEXT.
Shot ItemFormPicture();
// The same item with its On Attack field open for editing and a new text typed in it.
Shot FieldEditPicture();
