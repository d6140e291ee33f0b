// The user's KOB folder: a place for work that is always the user's own,
// for when the folder the editor would work in is none (the home folder
// itself, where desktop launchers start programs, or a folder the user
// cannot write) and for a rescue file that the current folder cannot take.
// It lives outside the session journal: only kob itself uses it, never a
// replay.
#pragma once

#include <string>

// The documents folder's KOB/ where the user's xdg-user-dirs settings name
// a documents folder, else ~/KOB; "" without a home folder.
std::string user_kob_folder();

// Makes the user's KOB folder when it is missing, with copies of the
// samples the editor is installed with. False, with the reason in problem,
// when it is not there afterwards.
bool make_user_kob_folder(const std::string& folder, std::string& problem);

// Whether the user may create files in folder.
bool folder_writable(const std::string& folder);
