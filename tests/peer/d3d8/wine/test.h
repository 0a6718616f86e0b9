/* A small harness of our own for the platform's conformance test files, built stand-alone
 * against one d3d8.dll. It keeps the test files' vocabulary (ok, skip, win_skip, trace,
 * todo_wine, broken, START_TEST ...) and reports, for the one test function named on the
 * command line, a signature the peer run compares between runtimes:
 *
 *   dv-fail <line> <count>       one per assertion line that failed, ascending
 *   dv-crash <code> <line>       an unhandled exception, after the last assertion line seen
 *   dv-fatal <line>              the proxy ended the process with its fatal message (the
 *                                game window's watcher answers the box), after that line
 *   dv-summary ran=<0|1> pass=<n> fail=<n> todo=<n> skip=<n>
 *
 * Messages go to stderr. The runtime is the platform's, so todo_wine blocks are expected to
 * fail and broken() is never accepted, as the test files intend when they run there.
 *
 * With DV_PEER_GAME_WINDOW set, a hidden top-level window whose class and title are
 * "Duskvale" exists before the tests start, so the proxy treats the process as the game. */
#ifndef DV_PEER_TEST_H
#define DV_PEER_TEST_H

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* The test files spell union and struct members the way the platform's own headers allow. */
#ifndef U
#define U(x) (x)
#endif
#ifndef S
#define S(x) (x)
#endif
#ifndef ARRAY_SIZE
#define ARRAY_SIZE(a) (sizeof(a) / sizeof((a)[0]))
#endif

#define DV_MAX_LINES 4096

static const char *dv_selected_name;
static int dv_ran;
static int dv_line;
static int dv_todo_level;
static int dv_todo_loop;
static int dv_pass, dv_fail, dv_todo, dv_skip;
static int dv_fail_lines[DV_MAX_LINES][2]; /* line, count */
static int dv_fail_line_count;
static char dv_context[256];

static void dv_note_failure(int line)
{
    int i;
    for (i = 0; i < dv_fail_line_count; ++i)
        if (dv_fail_lines[i][0] == line) { ++dv_fail_lines[i][1]; return; }
    if (dv_fail_line_count < DV_MAX_LINES)
    {
        dv_fail_lines[dv_fail_line_count][0] = line;
        dv_fail_lines[dv_fail_line_count][1] = 1;
        ++dv_fail_line_count;
    }
}

static void dv_set_location(const char *file, int line)
{
    (void)file;
    dv_line = line;
}

static void dv_message(const char *kind, const char *format, va_list args)
{
    fprintf(stderr, "line %d: %s%s%s", dv_line, kind, dv_context[0] ? dv_context : "", dv_context[0] ? ": " : "");
    vfprintf(stderr, format, args);
}

static int dv_vok(int condition, const char *format, va_list args)
{
    if (dv_todo_level)
    {
        if (condition)
        {
            dv_message("test succeeded inside todo block: ", format, args);
            ++dv_fail;
            dv_note_failure(dv_line);
            return 0;
        }
        ++dv_todo;
        return 1;
    }
    if (!condition)
    {
        dv_message("test failed: ", format, args);
        ++dv_fail;
        dv_note_failure(dv_line);
        return 0;
    }
    ++dv_pass;
    return 1;
}

static int __attribute__((format(printf, 2, 3))) dv_ok(int condition, const char *format, ...)
{
    va_list args;
    int result;
    va_start(args, format);
    result = dv_vok(condition, format, args);
    va_end(args);
    return result;
}

static void __attribute__((format(printf, 1, 2))) dv_skip_message(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    dv_message("skipped: ", format, args);
    va_end(args);
    ++dv_skip;
}

static void __attribute__((format(printf, 1, 2))) dv_trace(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    dv_message("", format, args);
    va_end(args);
}

/* A todo level bit per nested todo block, as the test files expect of todo_wine. */
static void dv_start_todo(int is_todo)
{
    dv_todo_level = (dv_todo_level << 1) | (is_todo != 0);
    dv_todo_loop = 1;
}
static int dv_loop_todo(void)
{
    int loop = dv_todo_loop;
    dv_todo_loop = 0;
    return loop;
}
static void dv_end_todo(void)
{
    dv_todo_level >>= 1;
}

#define ok_(file, line) (dv_set_location(file, line), 0) ? 0 : dv_ok
#define ok ok_(__FILE__, __LINE__)
#define skip (dv_set_location(__FILE__, __LINE__), dv_skip_message)
#define win_skip skip
#define trace (dv_set_location(__FILE__, __LINE__), dv_trace)
#define broken(x) 0
#define todo_if(is_todo) for (dv_start_todo(is_todo); dv_loop_todo(); dv_end_todo())
#define todo_wine todo_if(1)
#define todo_wine_if(is_todo) todo_if(is_todo)

static void __attribute__((format(printf, 1, 2))) winetest_push_context(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(dv_context, sizeof(dv_context), format, args);
    va_end(args);
}
static void winetest_pop_context(void)
{
    dv_context[0] = 0;
}

static const char *wine_dbgstr_rect(const RECT *rect)
{
    static char buffers[8][64];
    static int next;
    char *out = buffers[next++ % 8];
    if (!rect) return "(null)";
    snprintf(out, 64, "(%ld,%ld)-(%ld,%ld)", rect->left, rect->top, rect->right, rect->bottom);
    return out;
}

/* START_TEST's body calls every test function through dv_selected, so that the function named
 * on the command line is the only one that runs. */
static int dv_selected(const char *name)
{
    if (!dv_selected_name || strcmp(name, dv_selected_name)) return 0;
    dv_ran = 1;
    return 1;
}

static int dv_compare_lines(const void *a, const void *b)
{
    return ((const int *)a)[0] - ((const int *)b)[0];
}

static void dv_report(void)
{
    int i;
    fflush(stderr);
    qsort(dv_fail_lines, dv_fail_line_count, sizeof(dv_fail_lines[0]), dv_compare_lines);
    for (i = 0; i < dv_fail_line_count; ++i) printf("dv-fail %d %d\n", dv_fail_lines[i][0], dv_fail_lines[i][1]);
    printf("dv-summary ran=%d pass=%d fail=%d todo=%d skip=%d\n", dv_ran, dv_pass, dv_fail, dv_todo, dv_skip);
    fflush(stdout);
}

static LONG WINAPI dv_crash(EXCEPTION_POINTERS *info)
{
    printf("dv-crash 0x%08lx %d\n", info->ExceptionRecord->ExceptionCode, dv_line);
    dv_report();
    ExitProcess(3);
    return EXCEPTION_EXECUTE_HANDLER;
}

/* The proxy's fatal message box would wait for a player: answer it, as the game test double
 * does, and say so before the process ends. */
static DWORD WINAPI dv_watch_fatal(void *unused)
{
    (void)unused;
    for (;;)
    {
        HWND box = FindWindowA(NULL, "Vyr Error");
        if (box)
        {
            printf("dv-fatal %d\n", dv_line);
            dv_report();
            fflush(stdout);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(50);
    }
}

/* With the game window the proxy takes the process for the game, and a frame of several
 * scenes makes it look for the game's master object at its fixed address (0x7C67DC). This
 * image reaches over that address with zeros, as a game that has not made that object yet;
 * otherwise the proxy would read whatever this process keeps there. The linker puts .init
 * first, at 0x401000. */
__attribute__((section(".init"), used, aligned(4096))) unsigned char dv_game_memory[0x3C7000] = {1};

static void dv_open_game_window(void)
{
    WNDCLASSA wc = {0};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "Duskvale";
    RegisterClassA(&wc);
    CreateWindowA("Duskvale", "Duskvale", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, NULL, NULL, wc.hInstance, NULL);
    CreateThread(NULL, 0, dv_watch_fatal, NULL, 0, NULL);
}

static int dv_main(int argc, char **argv, void (*body)(void))
{
    if (argc < 2)
    {
        fprintf(stderr, "usage: %s <test function>\n", argv[0]);
        return 2;
    }
    dv_selected_name = argv[1];
    SetUnhandledExceptionFilter(dv_crash);
    if (getenv("DV_PEER_GAME_WINDOW")) dv_open_game_window();
    body();
    dv_report();
    return dv_fail ? 1 : 0;
}

#define START_TEST(name) \
    static void func_##name(void); \
    int main(int argc, char **argv) { return dv_main(argc, argv, func_##name); } \
    static void func_##name(void)

#endif
