// The least a command-line program can do: print five lines with iostream. The yardstick for
// baud430-cli's start-up and exit (bench/process_bench.cpp).

#include <iostream>

int main()
{
    std::cout << "UBR1: 0x00H\nUBR0: 0x03H\nUMCTL: 0x4AH\nP_Error: 13.29\nN_Error: -14.07\n";
    return std::cout.flush() ? 0 : 3;
}
