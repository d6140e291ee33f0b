// The bytes of an object file and the checks a file must pass before it
// replaces the object: shared by the editor and kobtool.
#pragma once
// (declarations come with the object file codec)
