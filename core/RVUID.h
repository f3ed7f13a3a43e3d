#pragma once
// The install identifier: a GUID made once per installation and kept in "rvuid.txt".
#include <string>

class RVUID {
public:
    static std::string uid;
    static std::string filePath();
    static std::string InstallId();
    static void Save();
    static std::string NewGuid();
};
