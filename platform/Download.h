#pragma once
// Downloads over libcurl: one address into one local file, written whole or not at all (the
// bytes go to a temporary file beside the target, renamed over it only once every byte arrived
// and reached the disk; any failure leaves the target as it was). The transfer runs in this
// object's own loop, so the caller's hook runs after each chunk (and while it waits for one)
// outside libcurl's callbacks, where it may show a window, let the program's window messages
// run or cancel. Time-outs: to reach the server, without a byte arriving, and for the whole
// transfer. A reply larger than its cap, and any reply but a 2xx one (a redirection included,
// which is never followed), fail. The libcurl handles belong to the object; failures are
// results, never exceptions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <curl/curl.h>

namespace platform {

class WholeFileWriter;

class Download {
public:
    enum class Result {
        Done,
        TimedOut,     // a time-out of the options passed
        Incomplete,   // the server ended the transfer before its announced end
        Cancelled,    // the hook answered false
        WriteFailed,  // the local file could not be written
        TooLarge,     // the reply is longer than maxBytes
        Refused,      // the server answered without the file: any reply but 2xx (status() tells it)
        Failed,       // anything else: refused address, no connection, refused option, ...
    };
    struct Options {
        std::string protocols = "https";  // the schemes taken, as a comma-separated list
        std::string user, password;
        std::string userAgent;
        long connectSeconds = 30;
        long stallSeconds = 0;  // without a byte for this long the transfer is given up; 0: never
        long totalSeconds = 0;  // more whole seconds than this from the start gives up; 0: never
        bool noProxy = false;
        bool freshConnect = false;
        long bufferSize = 0;                   // the largest chunk; 0: libcurl's own
        int64_t maxBytes = int64_t(64) << 20;  // the largest reply taken; 0: no cap
        bool tryTls = false;                   // FTP: ask the server for an encrypted session, go on without one
    };
    // Run after each chunk with the bytes so far, and about ten times a second while the transfer
    // waits for one; false cancels.
    using Hook = std::function<bool(int64_t bytes)>;

    explicit Download(Options options);
    ~Download();
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    Result run(const std::string& url, const std::string& localPath, const Hook& hook = {});
    // Bytes that arrived in the last run.
    int64_t bytes() const { return m_bytes; }
    // libcurl's text of the last run's failure; empty after success.
    const std::string& error() const { return m_error; }
    // The server's reply code of the last run (HTTP or FTP); 0 when none came.
    long status() const { return m_status; }

    // True when the text holds a NUL or another control character: an address holding one is
    // refused by run, as libcurl would read it only up to its first NUL.
    static bool hasControlCharacter(const std::string& text);
    // An address's part (a folder or file name) with its reserved characters escaped.
    static std::string escape(const std::string& part);

private:
    struct Handles;
    static size_t received(char* data, size_t size, size_t count, void* self);
    Result loop(const Hook& hook);
    bool setOptions(const std::string& url);
    Result finish(CURLcode rc);

    Options m_options;
    std::unique_ptr<Handles> m_handles;
    WholeFileWriter* m_file = nullptr;
    int64_t m_bytes = 0;
    bool m_chunkDue = false;  // a chunk arrived whose hook has not run yet
    bool m_paused = false;    // the transfer holds a chunk back until that hook has run
    bool m_writeFailed = false;
    bool m_tooLarge = false;
    long m_status = 0;
    bool m_withHook = false;
    std::string m_error;
};

}  // namespace platform
