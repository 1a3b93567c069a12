/*
 * Measures a plug-in's editor through a test host and reports, for each figure, the median over
 * the given number of runs. run loads the library afresh each run, with a construction profile
 * watching from just before main. It then times program changes and hands over to timeEditor.
 * timeEditor times opening, full repaints, idle calls after a new meter value, and knob steps
 * dragged with mouse messages. Each timing lands in a named figure found or made by figure, so
 * figures keep the order of first use and report prints them that way, indented by depth.
 */
#include "CEditorBench.hpp"

#include "CConstructionProfile.hpp"
#include "CEditorHost.hpp"
#include "CTestHost.hpp"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace
{
double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sorts its own copy and takes the middle value, or the mean of the two middle values for an even
// count. For example, {4, 1, 3, 2} seconds gives (2 + 3) / 2 = 2.5 s, returned as 2500 ms; no
// timings give 0.
double medianMilliseconds(std::vector<double> seconds)
{
    if (seconds.empty())
        return 0.0;
    std::sort(seconds.begin(), seconds.end());
    const size_t middle = seconds.size() / 2;
    const double median = seconds.size() % 2 != 0 ? seconds[middle] : (seconds[middle - 1] + seconds[middle]) / 2.0;
    return median * 1000.0;
}

// The knob the bench drags on each panel it knows: the Threshold knob's centre (its strip frames are 36 by 48).
struct SKnob
{
    const char* effectName;
    VstInt32 parameter;
    int x;
    int y;
};
// An effect name not listed here leaves the knob figure with a note and no timings.
const SKnob kKnobs[] = {{"VolturaPro", 1, 118, 89}, {"VolturaLite", 1, 48, 89}};

// Paints what is invalid in the editor now, so a timing covers the paint its own action asked for.
void paintPending(HWND editor)
{
    // RDW_UPDATENOW paints at once and RDW_ALLCHILDREN reaches the child windows, so painting is
    // finished when the call returns.
    RedrawWindow(editor, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

LPARAM point(int x, int y)
{
    // Packs x into the low word and y into the high word, as a mouse message's lParam carries
    // them.
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

size_t automationCalls(const CTestHost& host)
{
    // Counts only audioMasterAutomate entries. timeEditor clears the host's record before the
    // drag, so only calls from the drag are counted.
    const std::vector<CTestHost::SHostCall> calls = host.calls();
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [](const CTestHost::SHostCall& call) {
        return call.opcode == audioMasterAutomate;
    }));
}
} // namespace

// Finds a figure by name or appends one, so the same step name from every run adds to one figure;
// depth comes from the first use only.
CEditorBench::SFigure& CEditorBench::figure(const std::string& name, int depth)
{
    for (SFigure& existing : m_figures)
        if (existing.name == name)
            return existing;
    m_figures.push_back({name, {}, "", depth});
    return m_figures.back();
}

bool CEditorBench::run(const SSettings& settings, std::string& error)
{
    m_pluginPath = settings.pluginPath;
    m_runs = settings.runs;
    m_figures.clear();
    // Made first and empty, so these two head the report ahead of the profile steps added below
    // them.
    figure("construction (main)");
    figure("library load and start-up (before main)");

    // Each load unloads the library first, so every construction starts from a freshly loaded library.
    CTestHost host;
    CConstructionProfile profile;
    // The host calls this with the module after loading and before main, so the patches are in
    // place for the whole construction.
    host.setBeforeEntry([&profile](void* module) { profile.watch(module); });
    for (int run = 0; run < settings.runs; ++run)
    {
        const bool loaded = host.load(settings.pluginPath, error);
        // Stopped after every load, whether it succeeded or not, so no patch stays on a library
        // the next load unloads.
        profile.stopWatching();
        if (!loaded)
            return false;
        figure("construction (main)").seconds.push_back(host.entrySeconds());
        figure("library load and start-up (before main)").seconds.push_back(host.librarySeconds());
        // Steps get depth 1, so they print indented under the figures above them.
        for (const CConstructionProfile::SStep& step : profile.steps(host.entryBegan(), host.entryEnded()))
            figure(step.name, 1).seconds.push_back(step.seconds);
    }
    // The hook captures profile by reference, so it is cleared before the profile goes out of
    // scope.
    host.setBeforeEntry(nullptr);

    host.start(static_cast<float>(settings.rate), static_cast<VstInt32>(settings.block));
    SFigure& program = figure("applying program 0 alone (effSetProgram 0, editor closed)");
    for (int run = 0; run < settings.runs; ++run)
    {
        const double start = secondsNow();
        // Program 0 is applied with the editor closed and before any program chosen in the
        // settings, so this figure measures program 0 alone.
        host.dispatch(effSetProgram, 0, 0);
        program.seconds.push_back(secondsNow() - start);
    }
    // A negative program leaves the plug-in on program 0 from the loop above.
    if (settings.program >= 0 && !host.selectProgram(settings.program, error))
        return false;
    // The result is kept so that the host is stopped and unloaded whether or not the editor
    // timings succeed.
    const bool timed = timeEditor(host, settings, error);
    host.stop();
    host.unload();
    return timed;
}

bool CEditorBench::timeEditor(CTestHost& host, const SSettings& settings, std::string& error)
{
    CEditorHost editor(host);
    if (!editor.create("vsthost", error))
        return false;
    SFigure& opening = figure("open to first paint");
    // Each run opens and then closes, so every timed opening starts from a closed editor.
    for (int run = 0; run < settings.runs; ++run)
    {
        const double start = secondsNow();
        if (!editor.openEditor(error))
            return false;
        opening.seconds.push_back(secondsNow() - start);
        editor.closeEditor();
    }
    // Opened once more and left open for the remaining timings.
    if (!editor.openEditor(error))
        return false;
    HWND window = editor.editorWindow();
    SFigure& repaint = figure("full repaint");
    for (int run = 0; run < settings.runs; ++run)
    {
        const double start = secondsNow();
        editor.repaintEditor();
        repaint.seconds.push_back(secondsNow() - start);
    }

    // A loud block and a quiet one in turn, so the meter has a new value at every idle.
    AEffect* effect = host.effect();
    // At least one frame and no negative channel count, so the buffers are never sized from a bad
    // value.
    const size_t frames = static_cast<size_t>(std::max<long>(1, settings.block));
    std::vector<std::vector<float>> loud(static_cast<size_t>(std::max(effect->numInputs, 0)));
    std::vector<std::vector<float>> quiet = loud;
    for (size_t channel = 0; channel < loud.size(); ++channel)
    {
        for (size_t frame = 0; frame < frames; ++frame)
        {
            const float wave = static_cast<float>(std::sin(0.05 * static_cast<double>(frame)));
            loud[channel].push_back(0.9f * wave);
            quiet[channel].push_back(0.1f * wave);
        }
    }
    std::vector<std::vector<float>> outputs;
    SFigure& idle = figure("idle with a new meter value, until painted");
    for (int run = 0; run < settings.runs; ++run)
    {
        // Even runs get the loud block and odd runs the quiet one. A failed process only sets the
        // note, and the idle is still timed.
        if (!host.process(run % 2 == 0 ? loud : quiet, outputs, static_cast<VstInt32>(frames)))
        {
            idle.note = "(the plug-in does not process, so the meter stays)";
        }
        // Paint left over from processing is finished before the clock starts, so the timing
        // covers only the idle and the paint it asked for.
        paintPending(window);
        const double start = secondsNow();
        host.dispatch(effEditIdle);
        paintPending(window);
        idle.seconds.push_back(secondsNow() - start);
    }

    const std::string name = host.queryString(effGetEffectName).text;
    const auto knob = std::find_if(std::begin(kKnobs), std::end(kKnobs),
                                   [&name](const SKnob& candidate) { return name == candidate.effectName; });
    SFigure& step = figure("knob step by a mouse move, until painted");
    if (knob == std::end(kKnobs))
    {
        step.note = "(no knob known on this panel)";
        return true;
    }
    // Towards the far end of the knob's range, so no step is lost at a limit: up raises the value.
    const int direction = effect->getParameter(effect, knob->parameter) > 0.5f ? 1 : -1;
    paintPending(window);
    // The press lands on the knob's centre with paint settled. The host's call record is cleared
    // after it, so only the moves count.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point(knob->x, knob->y));
    paintPending(window);
    host.clearCalls();
    for (int run = 1; run <= settings.runs; ++run)
    {
        const double start = secondsNow();
        // Each move is one pixel further from the press than the last, so every run is one step in
        // the same direction.
        SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, point(knob->x, knob->y + direction * run));
        paintPending(window);
        step.seconds.push_back(secondsNow() - start);
    }
    step.note = "(" + std::to_string(automationCalls(host)) + " of " + std::to_string(settings.runs) +
                " steps reached the host)";
    // Released where the last move stopped, ending the drag there.
    SendMessageA(window, WM_LBUTTONUP, 0, point(knob->x, knob->y + direction * settings.runs));
    paintPending(window);
    return true;
}

std::string CEditorBench::report() const
{
    std::string text = "Editor timings of " + m_pluginPath + ", median of " + std::to_string(m_runs) + " runs\n";
    for (const SFigure& figure : m_figures)
    {
        char line[256];
        // Each line is the name indented two spaces per depth level and padded to 64 columns, then
        // the median in ms and the note if there is one. snprintf cuts any line longer than the
        // buffer.
        const std::string name = std::string(static_cast<size_t>(figure.depth) * 2, ' ') + figure.name;
        std::snprintf(line, sizeof(line), "  %-64s %9.3f ms%s%s\n", name.c_str(), medianMilliseconds(figure.seconds),
                      figure.note.empty() ? "" : "  ", figure.note.c_str());
        text += line;
    }
    return text;
}
