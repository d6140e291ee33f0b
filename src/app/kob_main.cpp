// The editor's entry point on the real machine. The editor takes no command
// line; everything it needs is found in the current directory and its own
// data folder.
#include "app/startup.h"
#include "platform/platform.h"

int main() {
  platform_start();
  editor_main();
}
