// Times programs from launch to the first paint of their window, from outside: an X client that
// watches the root window for a new top-level window, attaches a DAMAGE object to it and takes the
// first damage after which the window shows anything but the colour the root was cleared to. The
// program is then ended and its peak resident memory read from wait4(). Programs run alternately,
// round after round, so a machine that drifts moves both; ratios are medians of per-round ratios.
//
// Needs an X server with DAMAGE and no window manager (Xvfb), in DISPLAY.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// showsContent rebuilds this colour from the image's channel masks, while the root gets the raw
// number as its pixel. The two agree where channels are eight bits wide with green in the middle;
// red and blue are equal, so their order does not matter.
constexpr unsigned long kMarker = 0x7f007f; // a colour no window paints: unpainted windows show it

Display *dpy = nullptr;
Window root = 0;
// The server assigns extension event numbers at run time, so a damage event is recognised as this
// base plus XDamageNotify.
int damageEventBase = 0;

// Negative figures mean "not measured"; values and pairedRatio leave them out.
struct Run
{
    bool painted = false;
    double mapMs = -1;
    double paintMs = -1;
    double cpuMs = -1; // processor time the program had used when its first paint was seen
    double rssMiB = -1; // peak resident set, ru_maxrss
    int width = 0; // of the timed window, to show which one it was
    int height = 0;
    // Becomes "ok", "exited", "timeout-map" or "timeout-paint"; field gives figures for "ok"
    // alone.
    std::string status = "?";
};

struct Program
{
    std::string label;
    std::string path;
    // Failed rounds are stored too, so index i means the same round in every program, which
    // pairedRatio relies on.
    std::vector<Run> runs; // measured rounds only
};

double nowMs()
{
    // The monotonic clock is not set back or forward with the date, so differences between two
    // calls hold; the value alone means nothing.
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The processor time of all the program's threads so far, from the scheduler's own accounting in
// nanoseconds: unlike the wall clock, it hardly moves with the load of the machine.
double cpuMs(pid_t pid)
{
    double total = 0;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR *tasks = opendir(dir.c_str());
    if (!tasks)
        return -1;
    // One directory per thread. A thread may end between the listing and the open, and is then
    // passed over.
    while (const dirent *task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        std::FILE *f = std::fopen((dir + "/" + task->d_name + "/schedstat").c_str(), "r");
        if (!f)
            continue;
        unsigned long long ns = 0;
        // The first number in schedstat is the time spent on a processor: 2500000 ns adds 2.5 ms.
        if (std::fscanf(f, "%llu", &ns) == 1)
            total += static_cast<double>(ns) / 1e6;
        std::fclose(f);
    }
    closedir(tasks);
    return total;
}

// Xlib's default handler ends the process on an error. With this one a request on a vanished
// window merely fails, and the callers check the results they use.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
} // the windows vanish with their program

int channelShift(unsigned long mask)
{
    // The position of the lowest set bit: 0xff0000 gives 16. __builtin_ctzl is undefined for 0,
    // hence the test.
    return mask ? __builtin_ctzl(mask) : 0;
}

// Whether any pixel of the window differs from the marker colour.
bool showsContent(Window w)
{
    XWindowAttributes wa;
    if (!XGetWindowAttributes(dpy, w, &wa) || wa.width < 1 || wa.height < 1)
        return false;
    // Fails for a window that is not viewable or reaches beyond the screen; that counts as no
    // content yet.
    XImage *im = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(wa.width),
        static_cast<unsigned>(wa.height), AllPlanes, ZPixmap);
    if (!im)
        return false;
    // Bits outside the three channels, such as padding, carry no colour and must not make a pixel
    // differ. With masks 0xff0000, 0xff00 and 0xff the marker comes out as 0x7f007f again.
    const unsigned long mask = im->red_mask | im->green_mask | im->blue_mask;
    const unsigned long marker = (((kMarker >> 16) & 0xff) << channelShift(im->red_mask))
        | (((kMarker >> 8) & 0xff) << channelShift(im->green_mask))
        | ((kMarker & 0xff) << channelShift(im->blue_mask));
    bool content = false;
    for (int y = 0; y < im->height && !content; ++y) {
        for (int x = 0; x < im->width; ++x) {
            if ((XGetPixel(im, x, y) & mask) != marker) {
                content = true;
                break;
            }
        }
    }
    XDestroyImage(im);
    return content;
}

int mappedTopLevels()
{
    Window r, p, *kids = nullptr;
    unsigned n = 0;
    int count = 0;
    // Only direct children of the root are listed. A failed query counts as none, which ends the
    // wait in prepareScreen.
    if (!XQueryTree(dpy, root, &r, &p, &kids, &n))
        return 0;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes wa;
        if (XGetWindowAttributes(dpy, kids[i], &wa) && wa.map_state != IsUnmapped)
            ++count;
    }
    if (kids)
        XFree(kids);
    return count;
}

void drainEvents()
{
    // The round trip brings in all events caused by earlier requests, so the loop below can
    // discard them and the next run does not take them for its own.
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }
}

// The previous program's windows are gone and the root shows the marker.
void prepareScreen()
{
    // Waits at most 200 x 5 ms, one second, then goes on regardless.
    for (int i = 0; i < 200 && mappedTopLevels() > 0; ++i)
        usleep(5000);
    // Setting the background changes nothing on screen by itself; the clear paints it.
    XSetWindowBackground(dpy, root, kMarker);
    XClearWindow(dpy, root);
    drainEvents();
}

bool waitExit(int pidfd, int ms)
{
    // A pidfd turns readable when the process ends. Polling does not reap it, so wait4 can still
    // collect its resource usage.
    pollfd p { pidfd, POLLIN, 0 };
    return poll(&p, 1, ms) > 0;
}

// Starts the program in a process group of its own, its output discarded; `t0` is the moment of
// the fork. Exits when the program cannot be run.
pid_t launch(const Program &prog, double &t0)
{
    int execPipe[2];
    if (pipe2(execPipe, O_CLOEXEC) < 0) {
        std::perror("pipe2");
        std::exit(2);
    }
    t0 = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid == 0) {
        setpgid(0, 0);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        char *argv[] = { const_cast<char *>(prog.path.c_str()), nullptr };
        execv(argv[0], argv);
        const int e = errno;
        if (write(execPipe[1], &e, sizeof e) < 0) { }
        _exit(127);
    }
    setpgid(pid, pid);
    close(execPipe[1]);
    int execError = 0;
    if (read(execPipe[0], &execError, sizeof execError) == sizeof execError) {
        std::fprintf(stderr, "cannot run %s: %s\n", prog.path.c_str(), std::strerror(execError));
        std::exit(2);
    }
    close(execPipe[0]);
    return pid;
}

// What the watch of one launch has seen so far.
struct Watch
{
    pid_t pid;
    double t0;
    int holdMs;
    std::vector<std::pair<Window, Damage>> created; // new top-level windows, each with its damage
    Window mainWindow = 0;
    double end = -1; // when the watch ends, once the first paint is seen
};

// The first paint, seen at t: its time and the processor time used by then.
void painted(Run &run, Watch &w, double t)
{
    run.painted = true;
    run.paintMs = t - w.t0;
    run.cpuMs = cpuMs(w.pid);
    w.end = t + w.holdMs;
}

// One X event of the launch: a new top-level window gets a damage object, the first one mapped
// is the program's window, and the first damage after which it shows content is its first paint.
void handleEvent(XEvent &e, double t, Run &run, Watch &w)
{
    if (e.type == CreateNotify && e.xcreatewindow.parent == root
        && !e.xcreatewindow.override_redirect) {
        const Window win = e.xcreatewindow.window;
        w.created.emplace_back(win, XDamageCreate(dpy, win, XDamageReportNonEmpty));
    } else if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect
        && !w.mainWindow) {
        for (const auto &[win, damage] : w.created) {
            if (win != e.xmap.window)
                continue;
            w.mainWindow = win;
            run.mapMs = t - w.t0;
            XWindowAttributes wa;
            if (XGetWindowAttributes(dpy, win, &wa)) {
                run.width = wa.width;
                run.height = wa.height;
            }
            // Drawn before its damage object was in place: count from here.
            if (showsContent(win))
                painted(run, w, nowMs());
            break;
        }
    } else if (e.type == damageEventBase + XDamageNotify) {
        const auto *de = reinterpret_cast<XDamageNotifyEvent *>(&e);
        XDamageSubtract(dpy, de->damage, None, None);
        if (!run.painted && w.mainWindow && de->drawable == w.mainWindow
            && showsContent(w.mainWindow))
            painted(run, w, t);
    }
}

// Watches the launch until its hold after the first paint is over, the time is up or the
// program exits; returns whether it exited.
bool watch(Run &run, Watch &w, int pidfd, double timeoutMs)
{
    const double deadline = w.t0 + timeoutMs;
    const int xfd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            handleEvent(e, nowMs(), run, w);
        }
        const double t = nowMs();
        if (w.end >= 0 && t >= w.end)
            return false;
        if (t >= deadline) {
            run.status = w.mainWindow ? "timeout-paint" : "timeout-map";
            return false;
        }
        const double wake = w.end >= 0 ? std::min(w.end, deadline) : deadline;
        pollfd p[2] = { { xfd, POLLIN, 0 }, { pidfd, POLLIN, 0 } };
        XFlush(dpy);
        poll(p, 2, static_cast<int>(wake - t) + 1);
        if (p[1].revents & POLLIN) {
            XSync(dpy, False);
            if (!XPending(dpy)) {
                run.status = "exited";
                return true;
            }
        }
    }
}

// Ends the program if it still runs, reads its peak memory, and clears up after it and whatever
// it started.
void reap(Run &run, const Watch &w, int pidfd, bool exited)
{
    if (!exited) {
        if (run.painted)
            run.status = "ok";
        kill(w.pid, SIGTERM);
        if (!waitExit(pidfd, 2000))
            kill(w.pid, SIGKILL);
    }
    int status = 0;
    rusage ru {};
    if (wait4(w.pid, &status, 0, &ru) == w.pid)
        run.rssMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;
    close(pidfd);
    if (kill(-w.pid, 0) == 0) { // something the program started outlived it
        kill(-w.pid, SIGKILL);
        for (int i = 0; i < 100 && kill(-w.pid, 0) == 0; ++i)
            usleep(10000);
    }
    for (const auto &[win, damage] : w.created)
        XDamageDestroy(dpy, damage);
    drainEvents();
}

Run runOnce(const Program &prog, int holdMs, double timeoutMs)
{
    Run run;
    prepareScreen();
    double t0 = 0;
    const pid_t pid = launch(prog, t0);
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    Watch w { pid, t0, holdMs, {} };
    const bool exited = watch(run, w, pidfd, timeoutMs);
    reap(run, w, pidfd, exited);
    return run;
}

// Taken by value because sorting reorders it. {4, 1, 3, 2} gives 2.5; an empty list gives -1, the
// mark for "not measured".
double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

enum class Measure { Paint, Cpu, Rss };

double field(const Run &r, Measure m)
{
    if (r.status != "ok")
        return -1;
    return m == Measure::Rss ? r.rssMiB : m == Measure::Cpu ? r.cpuMs : r.paintMs;
}

std::vector<double> values(const Program &p, Measure m)
{
    std::vector<double> v;
    for (const Run &r : p.runs) {
        if (field(r, m) >= 0)
            v.push_back(field(r, m));
    }
    return v;
}

// The median of the per-round ratios a / b.
double pairedRatio(const Program &a, const Program &b, Measure m)
{
    std::vector<double> v;
    for (std::size_t i = 0; i < a.runs.size() && i < b.runs.size(); ++i) {
        const double x = field(a.runs[i], m), y = field(b.runs[i], m);
        // A round counts only if both programs succeeded in it, and a zero divisor is left out.
        // Rounds of 130/100 and 120/100 give 1.25.
        if (x >= 0 && y > 0)
            v.push_back(x / y);
    }
    return median(v);
}

[[noreturn]] void usage()
{
    std::fprintf(stderr,
        "usage: miarowid_startup [-n RUNS] [-w WARMUP] [-k HOLD_MS] [-t TIMEOUT_S] [-v]\n"
        "                        [--figures_out FILE] --baseline QTMIN [--program MIAROWID]\n"
        "                        [--floor PROGRAM]\n"
        "Runs the programs alternately under DISPLAY (Xvfb, no window manager) and reports\n"
        "the median time from launch to first paint, the processor time used by then, and\n"
        "the peak resident memory of each. A floor is timed alongside for comparison only.\n");
    std::exit(2);
}

struct Options
{
    int runs = 21;
    int warmup = 2;
    int holdMs = 1000;
    double timeoutS = 20;
    bool verbose = false;
    std::string figuresOut;
};

// The options; the programs' paths go into them.
Options parseArguments(int argc, char **argv, Program &program, Program &baseline, Program &floor)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-v") {
            o.verbose = true;
            continue;
        }
        if (i + 1 >= argc)
            usage();
        const char *v = argv[++i];
        if (a == "-n")
            o.runs = std::atoi(v);
        else if (a == "-w")
            o.warmup = std::atoi(v);
        else if (a == "-k")
            o.holdMs = std::atoi(v);
        else if (a == "-t")
            o.timeoutS = std::atof(v);
        else if (a == "--figures_out")
            o.figuresOut = v;
        else if (a == "--baseline")
            baseline.path = v;
        else if (a == "--program")
            program.path = v;
        else if (a == "--floor") {
            floor.path = v;
            floor.label = floor.path.substr(floor.path.find_last_of('/') + 1);
        } else
            usage();
    }
    if (baseline.path.empty() || o.runs < 1 || o.warmup < 0 || o.holdMs < 0)
        usage();
    return o;
}

// Connects to the X server and watches its root for new windows; false when it cannot.
bool openDisplay()
{
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open display '%s'\n", std::getenv("DISPLAY"));
        return false;
    }
    XSetErrorHandler(ignoreXError);
    root = DefaultRootWindow(dpy);
    int damageError = 0, fixesEvent = 0, fixesError = 0;
    if (!XDamageQueryExtension(dpy, &damageEventBase, &damageError)
        || !XFixesQueryExtension(dpy, &fixesEvent, &fixesError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return false;
    }
    XSelectInput(dpy, root, SubstructureNotifyMask); // before the first program starts
    XWarpPointer(dpy, None, root, 0, 0, 0, 0, DisplayWidth(dpy, DefaultScreen(dpy)) - 1,
        DisplayHeight(dpy, DefaultScreen(dpy)) - 1);
    XSync(dpy, False);
    return true;
}

// The rounds, each program once a round, the first of them turning with the round.
void runRounds(const std::vector<Program *> &order, const Options &o)
{
    for (int round = 0; round < o.warmup + o.runs; ++round) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            Program &p = *order[(static_cast<std::size_t>(round) + k) % order.size()];
            const Run r = runOnce(p, o.holdMs, o.timeoutS * 1000);
            const bool warm = round < o.warmup;
            if (!warm)
                p.runs.push_back(r);
            if (o.verbose)
                std::fprintf(stderr,
                    "%-9s round %2d%s %-13s map %7.1f  paint %7.1f ms  cpu %6.1f ms  rss %6.1f MiB"
                    "  %dx%d\n",
                    p.label.c_str(), round, warm ? "w" : " ", r.status.c_str(), r.mapMs, r.paintMs,
                    r.cpuMs, r.rssMiB, r.width, r.height);
        }
    }
}

// Each program's medians, with the range of its paint times.
void printPrograms(const std::vector<Program *> &order, const Options &o)
{
    std::printf(
        "# %d rounds after %d warm-up, alternating; each program watched %d ms after its first "
        "paint\n",
        o.runs, o.warmup, o.holdMs);
    std::printf("%-9s %5s %9s %-17s %9s %9s\n", "program", "ok", "paint ms", "[min..max]", "cpu ms",
        "RSS MiB");
    for (const Program *p : order) {
        std::vector<double> paint = values(*p, Measure::Paint);
        const double med = median(paint);
        const auto [lo, hi] = paint.empty()
            ? std::pair { -1.0, -1.0 }
            : std::pair { *std::min_element(paint.begin(), paint.end()),
                  *std::max_element(paint.begin(), paint.end()) };
        char range[40];
        std::snprintf(range, sizeof range, "[%.1f..%.1f]", lo, hi);
        char ok[16];
        std::snprintf(ok, sizeof ok, "%zu/%d", paint.size(), o.runs);
        std::printf("%-9s %5s %9.1f %-17s %9.1f %9.1f\n", p->label.c_str(), ok, med, range,
            median(values(*p, Measure::Cpu)), median(values(*p, Measure::Rss)));
    }
}

// The figures beside their baseline and target, printed and appended to `figuresOut` if given.
void printFigures(const Program &program, const Program &baseline, const Program &floor,
    const std::string &figuresOut)
{
    std::FILE *file = figuresOut.empty() ? nullptr : std::fopen(figuresOut.c_str(), "a");
    struct Row
    {
        std::string name;
        const Program *subject;
        Measure measure;
        double target; // 0: a breakdown row, no target
        const char *targetText;
        const char *unit;
    };
    std::vector<Row> rows = {
        { "start-up: launch to first paint", &program, Measure::Paint, 1.3, "<= 1.3 x qtmin",
            "ms" },
        { "  processor time until first paint", &program, Measure::Cpu, 0, "(breakdown)", "ms" },
        { "start-up: peak RSS", &program, Measure::Rss, 1.2, "<= 1.2 x qtmin", "MiB" },
    };
    if (!floor.path.empty()) {
        rows.push_back({ "  floor: " + floor.label + " first paint", &floor, Measure::Paint, 0,
            "(28 fields, bare Qt)", "ms" });
        rows.push_back({ "  floor: " + floor.label + " peak RSS", &floor, Measure::Rss, 0,
            "(28 fields, bare Qt)", "MiB" });
    }
    for (const Row &row : rows) {
        char mine[32] = "not built", base[32], ratio[32] = "-";
        const char *met = row.target > 0 ? "not run" : "-";
        std::snprintf(
            base, sizeof base, "%.1f %s", median(values(baseline, row.measure)), row.unit);
        if (!row.subject->path.empty()) {
            std::snprintf(
                mine, sizeof mine, "%.1f %s", median(values(*row.subject, row.measure)), row.unit);
            const double r = pairedRatio(*row.subject, baseline, row.measure);
            std::snprintf(ratio, sizeof ratio, "%.2f", r);
            if (row.target > 0)
                met = r >= 0 && r <= row.target ? "yes" : "NO";
        }
        std::printf("%-44s %-22s %-22s %8s %-24s %s\n", row.name.c_str(), mine, base, ratio,
            row.targetText, met);
        if (file)
            std::fprintf(file, "%s\t%s\t%s\t%s\t%s\t%s\n", row.name.c_str(), mine, base, ratio,
                row.targetText, met);
    }
    if (file)
        std::fclose(file);
}

} // namespace

int main(int argc, char **argv)
{
    Program program { "miarowid", "", {} };
    Program baseline { "qtmin", "", {} };
    Program floor { "floor", "", {} };
    const Options options = parseArguments(argc, argv, program, baseline, floor);
    if (!openDisplay())
        return 2;
    signal(SIGPIPE, SIG_IGN);

    std::vector<Program *> order = { &baseline };
    if (!program.path.empty())
        order.push_back(&program);
    if (!floor.path.empty())
        order.push_back(&floor);
    runRounds(order, options);
    printPrograms(order, options);
    printFigures(program, baseline, floor, options.figuresOut);
    XCloseDisplay(dpy);
    return 0;
}
