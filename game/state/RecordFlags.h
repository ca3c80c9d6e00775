#pragma once
// How the game's records store on/off flags as integers. The integer reader yields -1 for a missing key,
// so a record's flag is either off unless set (0 and -1 mean off) or on unless cleared (only 0 means off).

inline bool FlagOffUnlessSet(int value) {
    return value != 0 && value != -1;
}

inline bool FlagOnUnlessCleared(int value) {
    return value != 0;
}
