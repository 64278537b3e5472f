// A fresh data directory per test and the command line driven in-process, as players and QA
// scripts use it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "engine/core/Log.h"

// Runs the command line inside the test process, over a data directory that belongs to one test.
// Cli turns arguments into a run and returns its exit status and both output streams; Script
// writes the file such a run reads, and Lines parses what it printed. Runs within a test share
// saved state through dir / "data".
class CliTest : public ::testing::Test {
  protected:
    CliTest() {
        static std::atomic<int> n{0};
        dir = std::filesystem::temp_directory_path() /
              ("checkpoint-cli-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        engine::Log::Main().SetConsole(false);
    }
    ~CliTest() override {
        std::filesystem::remove_all(dir);
        engine::Log::Main().SetConsole(true);
    }

    struct Result {
        int status;
        std::string out, err;
    };
    // `input` is what the command finds on standard input.
    Result Cli(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), {"checkpoint", "--data-dir", (dir / "data").string()});
        std::vector<const char*> argv;
        // These pointers borrow from args, which must stay unchanged until RunCli returns.
        for (auto& a : args) argv.push_back(a.c_str());
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = app::RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
        return {status, out.str(), err.str()};
    }
    std::string Script(const std::string& text) {
        // One fixed name, so a second call in a test replaces the first script.
        const auto path = dir / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }
    static std::vector<nlohmann::json> Lines(const std::string& out) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        // A line that is not JSON makes parse throw, which fails the test.
        for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
        return lines;
    }
    std::filesystem::path dir;
};
