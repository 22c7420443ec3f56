// The process list and the memory box, on processes of the test's making
// (the idle process, "System", refused ones, one with more modules than the
// table) and on the machine's own, this test program among them.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>

#include "support/ScriptedDriver.h"
#include "tools/ProcessList.h"

using namespace tools;

namespace {

// The tests run FillProcessList and ShowSelectedProcessMemory against RecordedProcesses, which
// answers the process-status calls from plain records. A fill asks for the ids, opens each process
// and reads its modules and memory, and the resulting rows are compared as joined strings. The
// memory box then starts from the selected row's key, so a list must be filled before a row can be
// picked. Message boxes land in the scripted driver that is current at the time. The last test
// uses the machine's real processes instead.
struct Module {
    // A missing name stands for a failed query, and the list is expected to show it as "unknown".
    std::optional<std::string> baseName, fileName;
};

struct ProcessRecord {
    DWORD id;
    // False makes Open return null, so the modules and working set of such a record are never
    // reached.
    bool opens = true;
    std::vector<Module> modules;
    std::optional<SIZE_T> workingSet;  // nothing: the memory query fails
};

// Processes as records, through the process-status calls.
class RecordedProcesses : public ProcessStatus {
public:
    std::vector<ProcessRecord> processes;
    // Makes EnumProcesses fail before it touches either output.
    bool listFails = false;

    // Writes as many ids as fit and reports the bytes written, with no sign that some were left
    // out. With 1100 records and room for 1024 ids, `returned` is 4096.
    bool EnumProcesses(DWORD* ids, DWORD bytes, DWORD& returned) override
    {
        if (listFails)
            return false;
        DWORD count = std::min<DWORD>(static_cast<DWORD>(processes.size()), bytes / sizeof(DWORD));
        for (DWORD i = 0; i < count; ++i)
            ids[i] = processes[i].id;
        returned = count * sizeof(DWORD);
        return true;
    }

    // An id that is refused and an id that is not in the records both give null. The returned
    // object refers to the record inside `processes`, so the vector must not change while it is
    // open.
    std::unique_ptr<OpenedProcess> Open(DWORD id) override
    {
        for (const auto& p : processes)
            if (p.id == id && p.opens)
                return std::make_unique<Opened>(p);
        return nullptr;
    }

private:
    // A module handle is its position in the record, plus one.
    class Opened : public OpenedProcess {
    public:
        explicit Opened(const ProcessRecord& record) : record_(record) {}
        bool EnumProcessModules(HMODULE* modules, DWORD bytes, DWORD& needed) override
        {
            // The size needed for the whole module list, even when the table is smaller. A caller
            // must compare it with its own table before trusting that every slot was filled.
            needed = static_cast<DWORD>(record_.modules.size() * sizeof(HMODULE));
            // Stops at the last handle that fits whole. For 1030 modules and a table of 1024, the
            // slots 0 to 1023 are written while `needed` still speaks of 1030.
            for (size_t i = 0; i < record_.modules.size() && (i + 1) * sizeof(HMODULE) <= bytes; ++i)
                modules[i] = reinterpret_cast<HMODULE>(i + 1);
            return true;
        }
        std::optional<std::string> ModuleBaseName(HMODULE module) override { return At(module).baseName; }
        std::optional<std::string> ModuleFileName(HMODULE module) override { return At(module).fileName; }
        bool MemoryInfo(PROCESS_MEMORY_COUNTERS& counters) override
        {
            // A record without a working set fails here and leaves the counters untouched.
            if (!record_.workingSet)
                return false;
            counters.PageFaultCount = 10;
            counters.WorkingSetSize = *record_.workingSet;
            // Twice the working set, so the two figures differ in the box and a mix-up would show:
            // 5,000,000 against 10,000,000.
            counters.PeakWorkingSetSize = *record_.workingSet * 2;
            return true;
        }

    private:
        // Turns a handle back into its position, so handle 1 is module 0. A null handle wraps
        // round to a huge index, and at() throws instead of reading outside the record.
        const Module& At(HMODULE module) const { return record_.modules.at(reinterpret_cast<size_t>(module) - 1); }
        const ProcessRecord& record_;
    };
};

Module Named(const std::string& name)
{
    return {name, "C:\\windows\\system32\\" + name};
}

// Each row as "key|id|base|mem|exe|modules".
std::vector<std::string> Rows(const ui::ListView& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i) {
        std::string row = list.Key(i) + "|" + list.Text(i);
        // The id is the row's own text; subitems 1 to 4 are the base name, memory, file name and
        // module count.
        for (int k = 1; k <= 4; ++k)
            row += "|" + list.SubItem(i, k);
        rows.push_back(row);
    }
    return rows;
}

using Rows_ = std::vector<std::string>;

// Gives each test an empty list with its columns set up and the same seven processes, which a test
// may replace before filling.
struct ProcessList : ::testing::Test {
    support::ScriptedDriver driver;
    ui::ListView list;
    RecordedProcesses machine;

    ProcessList()
    {
        SetupProcessColumns(list);
        // Ids 0 and 8 cannot be opened, nor can 77, whose recorded module must therefore not show.
        // Id 412 has three modules, the last without names; 90 opens but its memory query fails; 2
        // and 164 open and answer.
        machine.processes = {
            {0, false, {}, std::nullopt},
            {2, true, {Named("ntoskrnl.exe")}, 4096},
            {8, false, {}, std::nullopt},
            {412, true, {Named("notepad.exe"), Named("ntdll.dll"), {std::nullopt, std::nullopt}}, 5000000},
            {77, false, {Named("other.exe")}, 1000},
            {90, true, {Named("tiny.exe")}, std::nullopt},
            {164, true, {Named("smss.exe")}, 8192},
        };
    }
};

TEST_F(ProcessList, OneRowPerProcessWithoutTheDlls)
{
    FillProcessList(list, false, machine);
    // Kilobytes are cut, not rounded: 5,000,000 / 1024 is 4882.8 and shows as 4,882KB. Process 2
    // appears as "System" with no other details although it opens, and 412 counts its three
    // modules even with the DLLs hidden.
    EXPECT_EQ(Rows(list), (Rows_{
                              "P0|0|System Idle Process|||",
                              "P2|2|System|||",
                              "P8|8||||",
                              "P412|412|notepad.exe|4,882KB|C:\\windows\\system32\\notepad.exe|3",
                              "P77|77||||",
                              "P90|90|tiny.exe||C:\\windows\\system32\\tiny.exe|1",
                              "P164|164|smss.exe|8KB|C:\\windows\\system32\\smss.exe|1",
                          }));
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Icon(i), 0) << i;
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(ProcessList, TheDllsFollowTheirProcessAsRowsOfTheirOwn)
{
    // A row from an earlier fill, which the next fill has to remove; otherwise all the positions
    // below would be off by one.
    list.Add("from before");
    FillProcessList(list, true, machine);
    Rows_ rows = Rows(list);
    // Seven process rows plus two for process 412. Its first module is the program itself and is
    // shown by the process row, so the module rows start at M1.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[3], "P412|412|notepad.exe|4,882KB|C:\\windows\\system32\\notepad.exe|3");
    EXPECT_EQ(rows[4], "P412:M1||ntdll.dll||C:\\windows\\system32\\ntdll.dll|");
    EXPECT_EQ(rows[5], "P412:M2||unknown||unknown|");
    EXPECT_EQ(rows[6], "P77|77||||");
    // Module rows carry no icon, while process rows have icon 0.
    EXPECT_EQ(list.Icon(4), -1);
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(ProcessList, AProcessWithMoreModulesThanTheTableGetsTheTablesRowsThenTheErrorBox)
{
    ProcessRecord big{500, true, {}, 2048};
    // Six more modules than the table of 1024 holds.
    for (int i = 0; i < 1030; ++i)
        big.modules.push_back(Named("m" + std::to_string(i) + ".dll"));
    // A second process follows, so the test can tell whether the fill goes on after the error.
    machine.processes = {big, {600, true, {Named("after.exe")}, 4096}};
    FillProcessList(list, true, machine);
    // One row for the big process, 1023 for its modules M1 to M1023, and one for process 600.
    ASSERT_EQ(list.Count(), 1024 + 1);
    // The count is the number the process reported, not the number of rows listed.
    EXPECT_EQ(list.SubItem(0, 4), "1030");
    EXPECT_EQ(list.Key(1023), "P500:M1023");
    EXPECT_EQ(list.SubItem(1023, 1), "m1023.dll");
    EXPECT_EQ(Rows(list).back(), "P600|600|after.exe|4KB|C:\\windows\\system32\\after.exe|1");
    // One box for the process, although six of its modules lie beyond the table.
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].caption, "Error: 9");

    // Without the DLLs the same process is one row.
    support::ScriptedDriver quiet;
    // The module rows are what run past the table, so with DLLs off the same records raise no
    // error.
    FillProcessList(list, false, machine);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(quiet.Boxes().empty());
}

TEST_F(ProcessList, AtMostTheTablesProcesses)
{
    machine.processes.clear();
    // Ids 4, 8, 12 and so on up to 4400, which makes 1100 processes, 76 more than are listed.
    for (DWORD id = 4; id < 4 + 4 * 1100; id += 4)
        machine.processes.push_back({id, false, {}, std::nullopt});
    FillProcessList(list, false, machine);
    EXPECT_EQ(list.Count(), 1024);
}

TEST_F(ProcessList, AFailedListIsSaidAndLeavesTheListEmpty)
{
    list.Add("from before");
    machine.listFails = true;
    FillProcessList(list, false, machine);
    // The old row is gone even though no new ones could be read.
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Failed to get process list.");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
}

TEST_F(ProcessList, TheMemoryBoxOfTheSelectedRowsProcess)
{
    // Filled with DLLs so that the module row P412:M2 exists to be selected.
    FillProcessList(list, true, machine);
    struct Case {
        const char* key;  // the row selected
        const char* text; // the box's, or its first line
        UINT icon;
    } cases[] = {
        {"P412", "Process: notepad.exe", MB_ICONINFORMATION},
        {"P412:M2", "Process: notepad.exe", MB_ICONINFORMATION},
        {"P0", "Please select a process to get memory usage.", MB_ICONINFORMATION},
        {"P8", "Please select a process to get memory usage.", MB_ICONINFORMATION},
        {"P164", "Please select a process to get memory usage.", MB_ICONINFORMATION},  // though it opens
        {"P2", "Process: System", MB_ICONINFORMATION},
        {"P77", "Failed to get a handle to query process.", MB_ICONEXCLAMATION},
        {"P90", "Failed to get memory usage information", MB_ICONEXCLAMATION},
    };
    // Each case has its own driver, so exactly one box can be expected every time. P0, P8 and P164
    // get the prompt to select a process although a row is selected.
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        list.SetSelected(list.FindKey(c.key), true);
        ShowSelectedProcessMemory(list, machine);
        ASSERT_EQ(local.Boxes().size(), 1u) << c.key;
        // Cuts the text at the first carriage return. A text without one gives npos, and substr
        // then returns it whole.
        EXPECT_EQ(local.Boxes()[0].text.substr(0, local.Boxes()[0].text.find('\r')), c.text) << c.key;
        EXPECT_EQ(local.Boxes()[0].Icon(), c.icon) << c.key;
        EXPECT_EQ(local.Boxes()[0].caption, "Vennacor Brindoll") << c.key;
    }
    support::ScriptedDriver local;
    list.SetSelected(list.FindKey("P412:M1"), true);
    ShowSelectedProcessMemory(list, machine);
    ASSERT_EQ(local.Boxes().size(), 1u);
    // The figures are bytes with thousands separators, not the kilobytes of the list. The blank
    // line after the process name belongs to the text searched for.
    EXPECT_NE(local.Boxes()[0].text.find("\r\n\r\nPageFaultCount: 10\r\nPeakWorkingSetSize: 10,000,000\r\n"
                                         "WorkingSetSize: 5,000,000\r\n"),
              std::string::npos);
}

TEST_F(ProcessList, NoSelectionNoBox)
{
    FillProcessList(list, false, machine);
    ShowSelectedProcessMemory(list, machine);
    EXPECT_TRUE(driver.Boxes().empty());
}

// The machine's processes: Wine's own and this program, with its modules.
TEST(MachineProcessList, HoldsThisProgramAndItsModules)
{
    support::ScriptedDriver driver;
    ui::ListView list;
    SetupProcessColumns(list);
    // Without a third argument the fill reads the machine's own processes.
    FillProcessList(list, true);
    EXPECT_TRUE(driver.Boxes().empty());
    std::string own = "P" + std::to_string(GetCurrentProcessId());
    int row = list.FindKey(own);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.SubItem(row, 1), "test_tools_info.exe");
    EXPECT_NE(list.SubItem(row, 3).find("test_tools_info.exe"), std::string::npos);
    // More than one module, since a running program has at least its own file and system libraries
    // loaded.
    EXPECT_GT(std::stoi(list.SubItem(row, 4)), 1);
    EXPECT_EQ(list.SubItem(row, 2).substr(list.SubItem(row, 2).size() - 2), "KB");
    bool kernel = false;
    // Walks the rows straight after the process and stops at the first that is not one of its
    // modules. The ":M" in the prefix keeps P12 from matching a row of P123.
    for (int i = row + 1; i < list.Count() && list.Key(i).rfind(own + ":M", 0) == 0; ++i)
        kernel = kernel || _stricmp(list.SubItem(i, 1).c_str(), "kernel32.dll") == 0;
    EXPECT_TRUE(kernel);

    // Called with a name and an id directly, so no row has to be selected.
    PrintMemoryInfo("test_tools_info.exe", GetCurrentProcessId());
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text.rfind("Process: test_tools_info.exe\r\n\r\nPageFaultCount: ", 0), 0u);
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
}

}  // namespace
