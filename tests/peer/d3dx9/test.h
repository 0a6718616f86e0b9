/* The checks of the platform's conformance tests, counted our way: every check passes or
 * fails on the Windows expectation (todo marks excuse nothing; a "broken" result is one
 * Windows gives, so it counts as passing), and a check made while the last D3DX call was
 * to a function we do not provide is counted apart as not applicable. One test function
 * runs per process: the program's argument names it. At the end one line reports:
 *   PEER <function> pass=N fail=N na=N skip=N
 * and each failure was printed before as
 *   FAIL <file>:<line>: <message>
 * A crash prints "PEER <function> crash after_na=0|1" (1: it came after a call we do not
 * provide, from the object that call did not make). */
#ifndef PEER_TEST_H
#define PEER_TEST_H

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#ifndef ARRAY_SIZE
#define ARRAY_SIZE(a) (sizeof(a) / sizeof((a)[0]))
#endif
#define U(x) (x)
#define S(x) (x)
#define U1(x) (x)
#define U2(x) (x)
#define U3(x) (x)
#define U4(x) (x)
#define U5(x) (x)

static const char *peer_selected;
static const char *peer_running = "";
static const char *peer_file = "";
static int peer_line;
static int peer_pass, peer_fail, peer_na, peer_skip;
/* Checks count only inside the selected test function, not in the set-up around it. */
static int peer_in_test;
static char peer_context[256];
/* Set by a call we do not provide, cleared by one we do (bridge.cpp). */
extern int peer_not_applicable;

static void peer_set_location(const char *file, int line)
{
    const char *slash = strrchr(file, '/');
    const char *back = strrchr(file, '\\');
    if (back > slash) slash = back;
    peer_file = slash ? slash + 1 : file;
    peer_line = line;
}

static int __attribute__((format(printf, 2, 3))) peer_ok(int condition, const char *format, ...)
{
    if (!peer_in_test) return condition;
    if (peer_not_applicable)
    {
        ++peer_na;
        return condition;
    }
    if (condition)
    {
        ++peer_pass;
        return 1;
    }
    ++peer_fail;
    {
        char text[1024];
        va_list args;
        char *end;
        va_start(args, format);
        vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        for (end = text; *end; ++end)
            if (*end == '\n' || *end == '\r') *end = ' ';
        printf("FAIL %s:%d: %s%s%s\n", peer_file, peer_line, peer_context, *peer_context ? ": " : "", text);
    }
    return 0;
}

static void __attribute__((format(printf, 1, 2))) peer_skip_(const char *format, ...)
{
    (void)format;
    if (peer_in_test) ++peer_skip;
}

static void __attribute__((format(printf, 1, 2))) peer_trace(const char *format, ...)
{
    (void)format;
}

static void __attribute__((format(printf, 1, 2))) winetest_push_context(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(peer_context, sizeof(peer_context), format, args);
    va_end(args);
}

static void winetest_pop_context(void)
{
    peer_context[0] = 0;
}

#define ok_(file, line) (peer_set_location(file, line), peer_ok)
#define ok ok_(__FILE__, __LINE__)
#define skip (peer_set_location(__FILE__, __LINE__), peer_skip_)
#define win_skip skip
#define trace peer_trace
#define todo_wine
#define todo_wine_if(condition)
#define broken(condition) (condition)

static LONG WINAPI peer_crashed(EXCEPTION_POINTERS *info)
{
    (void)info;
    printf("PEER %s crash after_na=%d pass=%d fail=%d na=%d skip=%d at %s:%d\n", peer_running, peer_not_applicable,
           peer_pass, peer_fail, peer_na, peer_skip, peer_file, peer_line);
    fflush(stdout);
    ExitProcess(3);
    return EXCEPTION_EXECUTE_HANDLER;
}

/* The adapted START_TEST body asks this before each test function it calls. */
static int peer_run(const char *name)
{
    if (!peer_selected || strcmp(peer_selected, name)) return 0;
    peer_running = name;
    peer_in_test = 1;
    peer_not_applicable = 0;
    return 1;
}

static void peer_done(void)
{
    peer_in_test = 0;
}

#define START_TEST(name) \
    static void peer_body_##name(void); \
    int main(int argc, char **argv) \
    { \
        peer_selected = argc > 1 ? argv[1] : NULL; \
        SetUnhandledExceptionFilter(peer_crashed); \
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX); \
        peer_body_##name(); \
        printf("PEER %s pass=%d fail=%d na=%d skip=%d\n", peer_running, peer_pass, peer_fail, peer_na, peer_skip); \
        fflush(stdout); \
        return 0; \
    } \
    static void peer_body_##name(void)

#endif
