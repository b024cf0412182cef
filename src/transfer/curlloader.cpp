// libcurl opened at the first transfer instead of when a program starts.
//
// Linked the ordinary way, libcurl brings some thirty libraries (its TLS,
// SSH, LDAP and Kerberos stacks) that the dynamic loader maps and relocates
// before main(): about a fifth of the editor's start, for a window that
// transfers nothing until the author asks. So the transfer layer calls the
// functions below, which carry libcurl's own names, open the library once
// on the first call and hand each call on. A missing library fails each
// call the way libcurl fails: no handle, an error code, and a reason that
// reaches the user through curl_easy_strerror().
#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>
#include <string>

namespace {

// The soname the programs were built against: the same interface.
const char *const CurlSoname = "libcurl.so.4";

struct Library
{
    void *handle = nullptr;
    std::string failure; // why the library did not open, for the user

    Library()
    {
        handle = dlopen(CurlSoname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char *reason = dlerror();
            failure = std::string("通信ライブラリ(") + CurlSoname + ")を読み込めません: " + (reason ? reason : "");
        }
    }
};

const Library &library()
{
    static const Library loaded; // thread-safe, once per process
    return loaded;
}

template <typename Function>
Function resolve(const char *name)
{
    const Library &lib = library();
    return lib.handle ? reinterpret_cast<Function>(dlsym(lib.handle, name)) : nullptr;
}

// The one value after an option: its number's range gives the type, as in
// libcurl's own headers (long, a pointer or a callback, a curl_off_t, a blob).
template <typename Call>
auto forwardOption(long option, va_list args, Call call)
{
    if (option < CURLOPTTYPE_OBJECTPOINT)
        return call(va_arg(args, long));
    if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        return call(va_arg(args, curl_off_t));
    return call(va_arg(args, void *));
}

} // namespace

// Each function resolves its counterpart once; without it, libcurl's own
// answer for a failed start.
#define KURUMI_CURL_FUNCTION(name, Type) static const auto real = resolve<Type>(#name)

CURLcode curl_global_init(long flags)
{
    KURUMI_CURL_FUNCTION(curl_global_init, CURLcode (*)(long));
    return real ? real(flags) : CURLE_FAILED_INIT;
}

CURL *curl_easy_init()
{
    KURUMI_CURL_FUNCTION(curl_easy_init, CURL *(*)());
    return real ? real() : nullptr;
}

void curl_easy_cleanup(CURL *curl)
{
    KURUMI_CURL_FUNCTION(curl_easy_cleanup, void (*)(CURL *));
    if (real)
        real(curl);
}

void curl_easy_reset(CURL *curl)
{
    KURUMI_CURL_FUNCTION(curl_easy_reset, void (*)(CURL *));
    if (real)
        real(curl);
}

CURLcode curl_easy_perform(CURL *curl)
{
    KURUMI_CURL_FUNCTION(curl_easy_perform, CURLcode (*)(CURL *));
    return real ? real(curl) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_setopt(CURL *curl, CURLoption option, ...)
{
    KURUMI_CURL_FUNCTION(curl_easy_setopt, CURLcode (*)(CURL *, CURLoption, ...));
    if (!real)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    const CURLcode code = forwardOption(option, args, [&](auto value) { return real(curl, option, value); });
    va_end(args);
    return code;
}

CURLcode curl_easy_getinfo(CURL *curl, CURLINFO info, ...)
{
    KURUMI_CURL_FUNCTION(curl_easy_getinfo, CURLcode (*)(CURL *, CURLINFO, ...));
    if (!real)
        return CURLE_FAILED_INIT;
    // Every query passes a pointer to the answer.
    va_list args;
    va_start(args, info);
    void *answer = va_arg(args, void *);
    va_end(args);
    return real(curl, info, answer);
}

const char *curl_easy_strerror(CURLcode code)
{
    KURUMI_CURL_FUNCTION(curl_easy_strerror, const char *(*)(CURLcode));
    return real ? real(code) : library().failure.c_str();
}

struct curl_slist *curl_slist_append(struct curl_slist *list, const char *text)
{
    KURUMI_CURL_FUNCTION(curl_slist_append, struct curl_slist *(*)(struct curl_slist *, const char *));
    return real ? real(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist *list)
{
    KURUMI_CURL_FUNCTION(curl_slist_free_all, void (*)(struct curl_slist *));
    if (real)
        real(list);
}

CURLM *curl_multi_init()
{
    KURUMI_CURL_FUNCTION(curl_multi_init, CURLM *(*)());
    return real ? real() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM *multi)
{
    KURUMI_CURL_FUNCTION(curl_multi_cleanup, CURLMcode (*)(CURLM *));
    return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_setopt(CURLM *multi, CURLMoption option, ...)
{
    KURUMI_CURL_FUNCTION(curl_multi_setopt, CURLMcode (*)(CURLM *, CURLMoption, ...));
    if (!real)
        return CURLM_BAD_HANDLE;
    va_list args;
    va_start(args, option);
    const CURLMcode code = forwardOption(option, args, [&](auto value) { return real(multi, option, value); });
    va_end(args);
    return code;
}

CURLMcode curl_multi_add_handle(CURLM *multi, CURL *curl)
{
    KURUMI_CURL_FUNCTION(curl_multi_add_handle, CURLMcode (*)(CURLM *, CURL *));
    return real ? real(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM *multi, CURL *curl)
{
    KURUMI_CURL_FUNCTION(curl_multi_remove_handle, CURLMcode (*)(CURLM *, CURL *));
    return real ? real(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMsg *curl_multi_info_read(CURLM *multi, int *left)
{
    KURUMI_CURL_FUNCTION(curl_multi_info_read, CURLMsg *(*)(CURLM *, int *));
    return real ? real(multi, left) : nullptr;
}

CURLMcode curl_multi_socket_action(CURLM *multi, curl_socket_t socket, int mask, int *running)
{
    KURUMI_CURL_FUNCTION(curl_multi_socket_action, CURLMcode (*)(CURLM *, curl_socket_t, int, int *));
    return real ? real(multi, socket, mask, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_socket_all(CURLM *multi, int *running)
{
    KURUMI_CURL_FUNCTION(curl_multi_socket_all, CURLMcode (*)(CURLM *, int *));
    return real ? real(multi, running) : CURLM_BAD_HANDLE;
}
