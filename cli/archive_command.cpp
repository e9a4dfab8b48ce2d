// `litm archive`: the reading archive from a terminal. Adds files and folders,
// lists the fleet with each limiter's remaining design life, shows one limiter's
// history and gives a stored file back byte for byte.

#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "acquisition/save_reading.h"
#include "archive/reading_archive.h"
#include "base/utf8_path.h"
#include "cli/command_line.h"
#include "cli/json.h"
#include "cli/subcommands.h"
#include "cli/terminal_text.h"
#include "recorder/record_csv.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kArchiveHelp =
    "usage: litm archive add FILE|FOLDER... [--db URL]\n"
    "       litm archive list [--json|--csv] [--db URL]\n"
    "       litm archive history SERIAL [--json|--csv] [--db URL]\n"
    "       litm archive get ID --out FILE [--db URL]\n"
    "The archive of readings: each reading stored whole, once however often it is\n"
    "added, with the limiter, the crane and the counters beside it.\n"
    "  add      adds files, and the .litm files of folders and their subfolders;\n"
    "           a line per file: added, already there, or refused and why\n"
    "  list     one line per limiter: crane, last reading, share of the normative\n"
    "           characteristic number used, projected date it is reached, method\n"
    "  history  every reading of one limiter, oldest first\n"
    "  get      writes the stored file of reading ID back, byte for byte\n"
    "--db names the archive: postgresql://user[:password]@host[:port]/database for\n"
    "a shared server, or an SQLite file. Without it the environment variable\n"
    "TIRS48_ARCHIVE, then ~/.local/share/tirs48/archive.sqlite.\n";

std::string utf8(const QString& text) {
    return text.toStdString();
}

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

enum class Output { Text, Json, Csv };

Output outputOf(Arguments& args) {
    const bool json = args.flag("--json"), csv = args.flag("--csv");
    if (json && csv) throw UsageError{"--json and --csv exclude each other"};
    return json ? Output::Json : csv ? Output::Csv : Output::Text;
}

// Named values of one output row, printed as a JSON object, a CSV line or aligned text.
struct Field {
    const char* name;
    std::string text;
    bool isNumber = false;
};
using Row = std::vector<Field>;

void printRows(const std::vector<Row>& rows, const Row& header, Output output) {
    if (output == Output::Json) {
        std::cout << "[";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::cout << (i ? ",\n " : "\n ") << "{";
            for (std::size_t f = 0; f < rows[i].size(); ++f) {
                const Field& field = rows[i][f];
                std::cout << (f ? ", " : "") << jsonString(field.name) << ": "
                          << (field.isNumber ? (field.text.empty() ? "null" : field.text)
                                             : jsonString(field.text));
            }
            std::cout << "}";
        }
        std::cout << (rows.empty() ? "]\n" : "\n]\n");
        return;
    }
    if (output == Output::Csv) {
        for (std::size_t f = 0; f < header.size(); ++f)
            std::cout << (f ? "," : "") << header[f].name;
        std::cout << "\n";
        for (const Row& row : rows) {
            for (std::size_t f = 0; f < row.size(); ++f)
                std::cout << (f ? "," : "") << recorder::csvField(row[f].text, ',');
            std::cout << "\n";
        }
        return;
    }
    // Each column as wide as its widest value or its name; the values are texts
    // of readings and file names, shown with their control characters replaced.
    std::vector<qsizetype> widths;
    for (const Field& field : header) widths.push_back(QString::fromUtf8(field.name).size());
    for (const Row& row : rows)
        for (std::size_t f = 0; f < row.size(); ++f)
            widths[f] =
                std::max(widths[f], QString::fromStdString(terminalText(row[f].text)).size());
    auto line = [&widths](const Row& row, bool names) {
        std::string out;
        for (std::size_t f = 0; f < row.size(); ++f) {
            const QString text =
                QString::fromStdString(names ? row[f].name : terminalText(row[f].text));
            out += utf8(text.leftJustified(widths[f]) + QStringLiteral("  "));
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out + "\n";
    };
    std::cout << line(header, true);
    for (const Row& row : rows) std::cout << line(row, false);
}

std::string optionalDay(const std::optional<int>& day) {
    return day ? archive::dayText(*day) : "";
}

Row fleetRow(const archive::FleetEntry& e) {
    const archive::ArchivedReading& r = e.latest;
    const archive::DesignLife& life = e.life;
    return {
        {"serial", utf8(r.limiterSerial), false},
        {"limiter", utf8(r.limiterModel), false},
        {"crane", utf8(r.craneModel), false},
        {"crane_number", std::to_string(r.craneNumber), true},
        {"owner", utf8(r.owner), false},
        {"last_reading", utf8(r.readingDateText), false},
        {"readings", std::to_string(e.readings), true},
        {"characteristic", number(r.counters.CharacteristicNumber, 2), true},
        {"normative", std::to_string(r.normativeNumber), true},
        {"used_percent", life.usedShare ? number(*life.usedShare * 100, 1) : "", true},
        {"rate_per_day", number(life.ratePerDay, 3), true},
        {"projected", optionalDay(life.projectedDay), false},
        {"method", archive::methodKey(life.method), false},
    };
}

Row historyRow(const archive::ArchivedReading& r) {
    return {
        {"id", std::to_string(r.id), true},
        {"reading_date", utf8(r.readingDateText), false},
        {"crane", utf8(r.craneModel), false},
        {"crane_number", std::to_string(r.craneNumber), true},
        {"characteristic", number(r.counters.CharacteristicNumber, 2), true},
        {"normative", std::to_string(r.normativeNumber), true},
        {"group", "A" + std::to_string(r.currentGroup), false},
        {"total_cycles", std::to_string(r.counters.TotalCycles), true},
        {"motor_minutes", std::to_string(r.counters.MotorMinutes), true},
        {"lifted_mass_t", number(static_cast<double>(r.counters.LiftedMass) / 100.0, 2), true},
        {"damaged", r.damaged ? "yes" : "no", false},
        {"source", utf8(r.sourceName), false},
    };
}

bool isReadingName(const fs::path& file) {
    std::string extension = base::utf8Of(file.extension());
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".litm";
}

// Files named on the command line are taken as they are; folders give their
// .litm files (any case), subfolders included, in name order. Names stay bytes
// from the command line to the open: a reading unpacked from a zip made on
// Windows is named in Windows-1251 or CP866, which no QString keeps (Qt's folder
// walk skips such names and its decoding turns their bytes into U+FFFD).
std::vector<fs::path> filesToAdd(const std::vector<std::string>& paths) {
    std::vector<fs::path> files;
    for (const std::string& p : paths) {
        const fs::path path = base::pathFromUtf8(p);
        std::error_code ec;
        if (!fs::is_directory(path, ec)) {
            files.push_back(path);
            continue;
        }
        std::vector<fs::path> found;
        fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied,
                                            ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code kind;
            if (isReadingName(it->path()) && it->is_regular_file(kind)) found.push_back(*it);
        }
        if (found.empty()) std::cout << "no .litm files in " << terminalText(p) << "\n";
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

int addFiles(archive::ReadingArchive& store, const std::vector<std::string>& paths) {
    if (paths.empty()) throw UsageError{"add expects files or folders"};
    int refused = 0;
    for (const fs::path& file : filesToAdd(paths)) {
        const archive::AddResult r = store.addFile(file);
        const std::string shown = terminalText(base::utf8Of(file));
        switch (r.outcome) {
            case archive::AddOutcome::Added:
                std::cout << "added " << r.id << " " << shown
                          << (r.damaged ? " (damaged: failed checks kept in its log)" : "") << "\n";
                break;
            case archive::AddOutcome::AlreadyThere:
                std::cout << "already there " << r.id << " " << shown << "\n";
                break;
            case archive::AddOutcome::Refused:
                std::cout << "refused " << shown << ": " << terminalText(utf8(r.message)) << "\n";
                ++refused;
                break;
            case archive::AddOutcome::Failed:
                // The database itself failed: nothing of this file was written, and
                // the files after it would fail the same way.
                std::cout.flush();
                std::cerr << "litm archive: " << terminalText(utf8(r.message)) << "\n";
                return kExitFailure;
        }
    }
    return refused ? kExitFailure : kExitOk;
}

int runArchive(int argc, char** argv) {
    Arguments args(argc, argv);
    if (args.flag("--help") || argc < 2) return std::cout << kArchiveHelp, kExitOk;
    int appArgc = 1;
    char appName[] = "litm";
    char* appArgv[] = {appName, nullptr};
    QCoreApplication app(appArgc, appArgv);

    const std::string db = args.value("--db").value_or("");
    const auto out = args.value("--out");
    const Output output = outputOf(args);
    std::vector<std::string> rest = args.positionals();
    if (rest.empty()) throw UsageError{"expected add, list, history or get"};
    const std::string action = rest.front();
    rest.erase(rest.begin());
    if (action != "add" && action != "list" && action != "history" && action != "get")
        throw UsageError{"unknown archive action '" + action + "'"};
    if (action == "list" && !rest.empty()) throw UsageError{"list takes no arguments"};
    if (action == "history" && rest.size() != 1) throw UsageError{"history expects one SERIAL"};
    if (action == "get" && (rest.size() != 1 || !out))
        throw UsageError{"get expects ID --out FILE"};

    QString error;
    const auto location = archive::parseDatabaseUrl(QString::fromStdString(db), error);
    if (!location) throw UsageError{utf8(error)};
    archive::ReadingArchive store;
    // Only add writes: the others read an archive in a folder this user may not write.
    if (!store.open(*location, error, archive::OpenOptions{.onlyReads = action != "add"})) {
        std::cerr << "litm archive: " << terminalText(utf8(error)) << "\n";
        return kExitFailure;
    }

    if (action == "add") return addFiles(store, rest);
    if (action == "list") {
        const auto fleet = store.fleet(error);
        if (!fleet)
            return std::cerr << "litm archive: " << terminalText(utf8(error)) << "\n", kExitFailure;
        std::vector<Row> rows;
        for (const auto& e : *fleet) rows.push_back(fleetRow(e));
        printRows(rows, fleetRow({}), output);
        return kExitOk;
    }
    if (action == "history") {
        const auto readings = store.history(QString::fromStdString(rest.front()), error);
        if (!readings)
            return std::cerr << "litm archive: " << terminalText(utf8(error)) << "\n", kExitFailure;
        if (readings->empty()) {
            std::cerr << "litm archive: no readings of limiter " << terminalText(rest.front())
                      << " in " << terminalText(utf8(store.name())) << "\n";
            return kExitFailure;
        }
        std::vector<Row> rows;
        for (const auto& r : *readings) rows.push_back(historyRow(r));
        printRows(rows, historyRow({}), output);
        return kExitOk;
    }
    const long long id = parseInteger(rest.front(), "ID", 1, INT64_MAX);
    if (!location->isPostgres()) {
        // The stored file written over the archive itself (or its journal) would
        // destroy every reading in it.
        const std::string file = location->path.toStdString();
        const fs::path stores[] = {base::pathFromUtf8(file), base::pathFromUtf8(file + "-wal"),
                                   base::pathFromUtf8(file + "-shm"),
                                   base::pathFromUtf8(file + "-journal")};
        if (overwritesInput("archive", base::pathFromUtf8(*out), stores)) return kExitFailure;
    }
    const auto bytes = store.fileBytes(id, error);
    if (!bytes)
        return std::cerr << "litm archive: " << terminalText(utf8(error)) << "\n", kExitFailure;
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes->constData());
    const auto saved = acquisition::writeFileSafely(
        base::pathFromUtf8(*out),
        std::span<const std::uint8_t>(first, static_cast<std::size_t>(bytes->size())));
    if (!saved.ok)
        return std::cerr << "litm archive: " << terminalText(saved.message) << "\n", kExitFailure;
    return kExitOk;
}

}  // namespace

const Subcommand kArchiveCommand{"archive", kArchiveSummary, runArchive};

}  // namespace cli
