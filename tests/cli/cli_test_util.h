// Runs moravel-text with input on standard input and collects the result.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// status is the program's exit code, or -1 if it did not exit normally. out and err hold every
// byte the program wrote to standard output and standard error.
struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Wraps s in single quotes for the shell. Each quote inside s becomes '\'' (close the quotes, add
// an escaped quote, reopen), so it's becomes 'it'\''s'.
inline std::string shellQuote(const std::string& s)
{
    std::string r = "'";
    for (char c : s) {
        if (c == '\'')
            r += "'\\''";
        else
            r += c;
    }
    return r + "'";
}

// Writes input to a mkstemp file, runs the program with standard input taken from that file and
// standard error sent to a file beside it, reads both results back, then removes both files.
inline CliResult runCli(const std::vector<std::string>& args, const std::string& input)
{
    char inName[] = "/tmp/mvcli-in-XXXXXX";
    int fd = mkstemp(inName);
    std::FILE* f = fdopen(fd, "wb");
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
    std::string errName = std::string(inName) + ".err";
    std::string cmd = shellQuote(MORAVEL_TEXT_BIN);
    for (const auto& a : args)
        cmd += " " + shellQuote(a);
    cmd += " < " + shellQuote(inName) + " 2> " + shellQuote(errName);
    CliResult r{0, {}, {}};
    std::FILE* p = popen(cmd.c_str(), "r");
    char buf[65536];
    size_t n;
    // Standard output is read to end of file before pclose, so the child never blocks on a full
    // pipe, and embedded NUL bytes are kept.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int st = pclose(p);
    // A program killed by a signal gets -1, which never equals the statuses 0, 1 or 2 that the
    // tests expect.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(errName, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    std::remove(inName);
    std::remove(errName.c_str());
    return r;
}
