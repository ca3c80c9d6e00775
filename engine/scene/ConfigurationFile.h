#pragma once

#include <string>

// A data file bound to one path for its whole life.
class ConfigurationFile {
public:
    explicit ConfigurationFile(std::string filePath);

    virtual void LoadFile() = 0;
    virtual void SaveFile() = 0;

    std::string GetFilePath() const;
    // True when the path names an existing file or directory.
    bool IsValid() const;

protected:
    // Derived files are destroyed through their own type (the asset cache does that).
    ~ConfigurationFile() = default;

private:
    const std::string filePath;
};
