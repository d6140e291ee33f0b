// kobtool's verbs, each a small program of its own: argv[0] is the verb.
#pragma once

int kobtool_render(int argc, char** argv);
int kobtool_info(int argc, char** argv);
int kobtool_replay(int argc, char** argv);
int kobtool_import(int argc, char** argv);
int kobtool_export(int argc, char** argv);
int kobtool_recover(int argc, char** argv);
