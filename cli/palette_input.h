// The editor's palette for kobtool import and export, found where the
// editor finds its data files, or in the folder --data names.
#pragma once

#include <string>

#include "exchange/colour_space.h"

// data_folder empty: the current directory, then the folders shipped with
// kobtool; else that folder only. False with problem when no palette file
// is found or it is short.
bool load_palette_rgb(const std::string& data_folder, PaletteRgb& colours, std::string& problem);
