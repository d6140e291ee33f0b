// The Options dialog and the Info box.
#pragma once

void options_dialog();
void info_box();
