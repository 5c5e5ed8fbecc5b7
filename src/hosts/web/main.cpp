// korvel in a web page: the program runs when the page has loaded, and
// again each time the player asks for it after its end.
#include "hosts/web/web_host.h"
#include "program/program.h"

int main() {
  hosts::web::WebHost host;
  for (;;) {
    host.StartRun();
    RunProgram(host);
    host.AwaitRunAgain();
  }
}
