#pragma once
// A new, empty folder, named after the running program, made so that no other process can be
// given the same one; each system has its own way of making it.

#include <filesystem>

#include "testsupport/scratch_folder.h"

std::filesystem::path MakeFreshFolder(ScratchPlace place);
