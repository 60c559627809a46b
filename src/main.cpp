// The desktop program: the engine's host, with the game's parts plugged in.
#include "platform/host/host.h"

int main(int argc, char** argv) {
    platform::HostSetup setup;
    return platform::runHost(argc, argv, setup);
}
