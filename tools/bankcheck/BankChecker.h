#pragma once
// Checks a folder of banks the way the game reads it: the four bank files the game loads, each under its
// exact name; each document within the size limit, parsed, and without keys the format does not know; each
// sample inside the folder (links resolved), present and decodable; each event's mixer group defined by
// some bank; and the strings bank listing exactly the events and mixer groups there are.

#include <filesystem>
#include <string>
#include <vector>

struct BankCheckResult {
    std::vector<std::string> problems; // "<file>: <problem>", one per problem
    std::size_t banks = 0;
    std::size_t events = 0;
    std::size_t vcas = 0;
    std::size_t samples = 0;
};

BankCheckResult CheckBankFolder(const std::filesystem::path& folder);
