// Start-up only: everything else lives in a subsystem folder.
#include "app/start/startup.h"

int main(int argc, char **argv)
{
    return QmvAloitus::kaynnista(argc, argv);
}
