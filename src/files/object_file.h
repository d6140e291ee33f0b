// Saving and loading the object through file_name, and the file error box.
#pragma once

void save_object();
void load_object();
void file_error_box();
