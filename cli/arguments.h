// What every kobtool verb parses its command line with: --help, option
// values, numbers, and the two kinds of one-line error.
#pragma once

#include <string>

// Whether --help or -h is among the arguments after the verb.
bool help_requested(int argc, char** argv);

// True when argv[i] is the option name, as "--name=value" or "--name value"
// (i then moves past the value); value is nullptr when it is missing.
bool option_value(int argc, char** argv, int& i, const char* name, const char*& value);

// A whole decimal number low..high, the whole text consumed; false for nullptr.
bool parse_whole_number(const char* text, long low, long high, long& value);

// A finite number above 0 and at most high, the whole text consumed; false
// for nullptr.
bool parse_positive(const char* text, double high, double& value);

// For a verb that takes two file names: argv[i], which no option of the
// verb took, becomes the first name, or the second once the first is
// given. An unknown option or a third name is a usage error (`names` says
// what the two are: "one mesh and one object file"); returns its status,
// or 0 when the name was taken.
int take_file_name(const char* verb, const char* argument, const char*& first, const char*& second,
                   const char* names);

// For a verb that takes one file name: argv[i], which no option of the
// verb took, becomes it. An unknown option or a second name is a usage
// error (`name` says what the one is: "one tape"); returns its status, or
// 0 when the name was taken.
int take_file_name(const char* verb, const char* argument, const char*& only, const char* name);

// The one-line usage error "kobtool VERB: MESSAGE (see kobtool VERB --help)"
// on standard error; returns 2, the status of a usage error.
int usage_error(const char* verb, const std::string& message);

// The one-line file error "kobtool VERB: FILE: REASON" on standard error;
// returns 1, the status of a file that cannot be used.
int file_error(const char* verb, const std::string& file, const std::string& reason);
