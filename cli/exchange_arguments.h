// Command-line pieces that kobtool import and export share: option values
// and the numbers and axes they take.
#pragma once

#include <string>

#include "exchange/axes.h"

// "--name=value" or "--name value"; value is nullptr when it is missing.
bool option_value(int argc, char** argv, int& i, const char* name, const char*& value);

// A finite number above 0 and at most high, the whole text consumed.
bool parse_positive(const char* text, double high, double& value);

// A whole number low..high, the whole text consumed.
bool parse_count(const char* text, long low, long high, long& value);

// --up's value.
bool parse_up(const char* text, FileAxis& axis);

// The one-line usage error: "kobtool VERB: MESSAGE (see kobtool VERB --help)"; returns 2.
int usage_error(const char* verb, const std::string& message);

// The one-line file error: "kobtool VERB: FILE: REASON"; returns 1.
int file_error(const char* verb, const std::string& file, const std::string& reason);
