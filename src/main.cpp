#include "startup/startup.h"

int main(int argc, char* argv[]) {
    return runTurfwrath(argc, argv);
}
