// A script for the executable's headless run, from a file or standard input: checked whole
// before anything runs (so a bad line anywhere leaves the saved game untouched), then read again
// line by line as it plays, so that a script of any length costs the same memory. Standard
// input, which cannot be read twice, is copied as it is checked into an unnamed temporary file
// (gone when the run ends, or if the process dies) and played from there.
#pragma once

#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "runner/script.h"

namespace kes {

class CheckedScript {
public:
    // Checks the file at path, or `standardInput` without one. Null on a file that cannot be
    // read, a bad line or no room for the copy, with error set to the message to show.
    static std::unique_ptr<CheckedScript> Open(const std::optional<std::string>& path,
                                               std::istream& standardInput, std::string& error);

    // The commands, read from the start as they are asked for.
    CommandSource& Commands() { return *reader_; }

private:
    CheckedScript() = default;

    std::fstream stream_;
    std::unique_ptr<ScriptReader> reader_;
};

}  // namespace kes
