/*
 * Turns the probe's output into a ProbeReport. Each line is split at tabs into a kind and one or
 * two hex-encoded fields, which are decoded and stored under that kind. Lines that don't have this
 * shape, and lines with an unknown kind, are passed over, so runtime or launcher output mixed in
 * changes nothing.
 */
#include "probe_report.h"

#include <ctype.h>

#include <sstream>

namespace {

bool is_hex(const std::string& text) {
    // Odd lengths are refused, while the empty string counts as hex and decodes to an empty value.
    if (text.size() % 2 != 0) return false;
    for (char c : text)
        if (!isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string from_hex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    // getline yields no field after a final tab, so without this "arg\t" would give only "arg";
    // with it, the line carries an empty value.
    if (!line.empty() && line.back() == '\t') fields.push_back("");
    return fields;
}

}  // namespace

std::optional<std::string> ProbeReport::variable(const std::string& name) const {
    auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
}

ProbeReport parse_probe_report(const std::string& output) {
    ProbeReport report;
    std::stringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields = split_tabs(line);
        // Other output (a crash report, say) can hold tabs too; only hex fields are the probe's.
        if (fields.size() < 2 || !is_hex(fields[1]) || (fields.size() > 2 && !is_hex(fields[2]))) continue;
        const std::string& kind = fields[0];
        std::string value = from_hex(fields[1]);
        // Arguments accumulate in order. For each other kind, and for each environment name, a
        // later line replaces an earlier one. An "env" line needs exactly three fields.
        if (kind == "arg") report.arguments.push_back(value);
        else if (kind == "cwd") report.working_directory = value;
        else if (kind == "env" && fields.size() == 3) report.environment[value] = from_hex(fields[2]);
        else if (kind == "runtime") report.runtime_version = value;
        else if (kind == "image-runtime") report.image_runtime_version = value;
        else if (kind == "cast") report.cast_message = value;
        else if (kind == "open-files") report.open_files = value;
        else if (kind == "foundation-threads") report.foundation_threads = value;
        else if (kind == "configuration") report.configuration = value;
        else if (kind == "corlib") report.corlib = value;
        else continue;
        report.ran = true;
    }
    return report;
}
