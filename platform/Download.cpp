/*
 * Drives one libcurl easy handle through a multi handle, so that the caller's hook runs between
 * libcurl calls. A run resets the state of the previous one, sets the options, loops until the
 * transfer ends and commits the file only when the result is Done. The write callback and the loop
 * work together through m_chunkDue and m_paused: the callback raises them, the loop clears them
 * around the hook. When the callback stops a transfer, libcurl sees just a write error, so
 * m_tooLarge and m_writeFailed keep the real reason for the final result.
 */
#include "platform/Download.h"

#include <strings.h>

#include <algorithm>
#include <chrono>

#include "platform/Curl.h"
#include "platform/Files.h"

namespace platform {

struct Download::Handles {
    std::unique_ptr<CURL, decltype(&curl::easy_cleanup)> easy{nullptr, curl::easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl::multi_cleanup)> multi{nullptr, curl::multi_cleanup};
    bool added = false;
    ~Handles() {
        // The easy handle must leave the multi handle before either is cleaned up. The flag stays
        // false when the add failed or was never reached.
        if (added) curl::multi_remove_handle(multi.get(), easy.get());
    }
};

Download::Download(Options options) : m_options(std::move(options)) {}

Download::~Download() = default;

// A slash is escaped too, so a path must be passed one part at a time: "a b/c" gives "a%20b%2Fc".
// If libcurl returns null, the result is empty.
std::string Download::escape(const std::string& part) {
    char* e = curl::easy_escape(nullptr, part.c_str(), static_cast<int>(part.size()));
    std::string r = e ? e : "";
    curl::free(e);
    return r;
}

bool Download::hasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        // Where char is signed, a byte from 0x80 up (any accented letter in UTF-8) would be
        // negative and pass for a control character without this cast.
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7f;
    });
}

// libcurl's write callback: the chunk goes to the file, nothing else happens here. With a hook,
// a chunk that comes before the hook of the previous one has run is held back (the transfer
// pauses) until it has.
size_t Download::received(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<Download*>(self);
    const size_t n = size * count;
    if (d->m_withHook && d->m_chunkDue) {
        // A paused chunk is neither written nor counted here: libcurl keeps it and delivers it
        // again once the transfer continues.
        d->m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    // Covers replies that announce no length, too. With a cap of 100 and 90 bytes in, a chunk of
    // 20 is refused whole and m_bytes stays at 90.
    if (d->m_options.maxBytes > 0 && d->m_bytes + static_cast<int64_t>(n) > d->m_options.maxBytes) {
        d->m_tooLarge = true;
        return 0;
    }
    if (n > 0 && !d->m_file->write(data, n)) {
        d->m_writeFailed = true;
        return 0;
    }
    d->m_bytes += static_cast<int64_t>(n);
    d->m_chunkDue = true;
    return n;
}

// Every option, each result checked: a refused one fails the run before anything is sent.
bool Download::setOptions(const std::string& url) {
    CURL* c = m_handles->easy.get();
    CURLcode rc = CURLE_OK;
    // After the first refusal the remaining options are skipped, so rc still names that first one.
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl::easy_setopt(c, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, m_options.protocols.c_str());
    set(CURLOPT_FOLLOWLOCATION, 0L);
    if (!m_options.user.empty() || !m_options.password.empty()) {
        set(CURLOPT_USERNAME, m_options.user.c_str());
        set(CURLOPT_PASSWORD, m_options.password.c_str());
    }
    if (m_options.tryTls) set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    if (!m_options.userAgent.empty()) set(CURLOPT_USERAGENT, m_options.userAgent.c_str());
    if (m_options.noProxy) set(CURLOPT_NOPROXY, "*");
    if (m_options.freshConnect) set(CURLOPT_FRESH_CONNECT, 1L);
    if (m_options.bufferSize > 0) set(CURLOPT_BUFFERSIZE, m_options.bufferSize);
    if (m_options.maxBytes > 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_options.maxBytes));
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, m_options.connectSeconds);
    // Less than one byte per second over stallSeconds counts as a stall, which libcurl reports as
    // a time-out.
    if (m_options.stallSeconds > 0) {
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, m_options.stallSeconds);
    }
    set(CURLOPT_WRITEFUNCTION, &Download::received);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    if (rc != CURLE_OK) m_error = curl::easy_strerror(rc);
    return rc == CURLE_OK;
}

Download::Result Download::run(const std::string& url, const std::string& localPath, const Hook& hook) {
    m_bytes = 0;
    m_status = 0;
    m_error.clear();
    m_chunkDue = m_paused = m_writeFailed = m_tooLarge = false;
    m_withHook = static_cast<bool>(hook);
    if (hasControlCharacter(url)) {
        m_error = curl::easy_strerror(CURLE_URL_MALFORMAT);
        return Result::Failed;
    }
    m_handles = std::make_unique<Handles>();
    m_handles->easy.reset(curl::easy_init());
    m_handles->multi.reset(curl::multi_init());
    if (!m_handles->easy || !m_handles->multi) {
        m_error = curl::easy_strerror(CURLE_FAILED_INIT);
        return Result::Failed;
    }
    WholeFileWriter file(localPath);
    m_file = &file;
    Result r = setOptions(url) ? loop(hook) : Result::Failed;
    // The handles go before the commit, so no callback can reach m_file from here on.
    m_handles.reset();
    if (r == Result::Done && !file.commit()) r = Result::WriteFailed;
    m_file = nullptr;
    // The callback's write failure and a failed commit set no text of their own.
    if (r == Result::WriteFailed && m_error.empty()) m_error = curl::easy_strerror(CURLE_WRITE_ERROR);
    return r;
}

Download::Result Download::loop(const Hook& hook) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    CURLM* multi = m_handles->multi.get();
    CURL* easy = m_handles->easy.get();
    if (curl::multi_add_handle(multi, easy) != CURLM_OK) {
        m_error = "the transfer could not start";
        return Result::Failed;
    }
    m_handles->added = true;
    for (int running = 1;;) {
        if (CURLMcode mc = curl::multi_perform(multi, &running); mc != CURLM_OK) {
            m_error = curl::multi_strerror(mc);
            return Result::Failed;
        }
        // Each chunk's hook, then the chunk held back, if any, comes in; without a chunk, the
        // hook of the wait.
        if (!m_chunkDue && hook && !hook(m_bytes)) return Result::Cancelled;
        // A loop, because easy_pause may deliver the held chunk at once through received, which
        // raises m_chunkDue again. The flag is cleared before that call, or the chunk would be
        // held back once more.
        while (m_chunkDue) {
            m_chunkDue = false;
            if (hook && !hook(m_bytes)) return Result::Cancelled;
            if (m_paused) {
                m_paused = false;
                curl::easy_pause(easy, CURLPAUSE_CONT);
            }
        }
        // Tested after the hooks, so that the last chunk gets its own before the loop ends.
        if (!running) break;
        // Whole seconds are compared: with a limit of 30, 30.9 seconds count as 30 and the
        // transfer goes on until 31.
        if (m_options.totalSeconds > 0 &&
            std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count() > m_options.totalSeconds) {
            m_error = curl::easy_strerror(CURLE_OPERATION_TIMEDOUT);
            return Result::TimedOut;
        }
        curl::multi_poll(multi, 100);
    }
    CURLcode rc = CURLE_OK;
    int left = 0;
    while (CURLMsg* msg = curl::multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) rc = msg->data.result;
    return finish(rc);
}

// The transfer's end as a result: the cap, the local file, the server's reply, libcurl's code.
Download::Result Download::finish(CURLcode rc) {
    CURL* easy = m_handles->easy.get();
    curl::easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &m_status);
    const char* scheme = nullptr;
    curl::easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
    // Four letters match both http and https, in either case. Other schemes skip the 2xx test
    // below.
    const bool http = scheme && ::strncasecmp(scheme, "http", 4) == 0;
    // Comes before rc is judged, since a stop by the callback arrives as a plain write error.
    if (m_tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        m_error = curl::easy_strerror(CURLE_FILESIZE_EXCEEDED);
        return Result::TooLarge;
    }
    if (m_writeFailed) return Result::WriteFailed;
    // FAILONERROR covers replies from 400 up; a redirection such as 302 is not followed and ends
    // with CURLE_OK, so the range test refuses it.
    if (rc == CURLE_HTTP_RETURNED_ERROR || (rc == CURLE_OK && http && (m_status < 200 || m_status > 299))) {
        m_error = "HTTP " + std::to_string(m_status);
        return Result::Refused;
    }
    if (rc == CURLE_OK) return Result::Done;
    m_error = curl::easy_strerror(rc);
    if (rc == CURLE_OPERATION_TIMEDOUT) return Result::TimedOut;
    if (rc == CURLE_PARTIAL_FILE) return Result::Incomplete;
    return Result::Failed;
}

}  // namespace platform
