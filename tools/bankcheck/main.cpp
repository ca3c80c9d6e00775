// bankcheck <Sound folder>: checks every bank of the folder the way the game reads it (BankChecker.h).
// Prints one line per problem and exits with 1 when there is any.

#include "tools/bankcheck/BankChecker.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bankcheck <Sound folder>\n");
        return 2;
    }
    const BankCheckResult result = CheckBankFolder(argv[1]);
    for (const std::string& line : result.problems) {
        std::printf("%s\n", line.c_str());
    }
    std::printf("%zu banks, %zu events, %zu mixer groups, %zu samples: %zu problem(s)\n", result.banks,
                result.events, result.vcas, result.samples, result.problems.size());
    return result.problems.empty() ? 0 : 1;
}
