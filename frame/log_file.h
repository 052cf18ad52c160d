#pragma once
// The daily log files of TGlobal_Library::SaveLog: CP1252 text, CR LF lines,
// in the folder "LogPDV/" beside the host program's executable.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/format.h"

namespace korva {

// Nome, the day as "yymmdd" and ".txt"; "Notificacoes_" in place of an empty
// Nome. Raises korva::Error for a Nome holding "/", "\" or "..", which would
// put the log outside its folder.
std::string LogFileName(std::string_view Nome, fmt::TDateTime day);

// Appends one entry. A msg holding "INICIO" (upper case, anywhere) is written
// alone; one holding "FIM" is followed by an empty line; any other is preceded
// by "dd/mm/yyyy hh:nn:ss - ". A last line that a failed write of this
// process left torn (a full disk) is ended before the entry; another
// process's last line is left as it stands, its end may still be landing.
// A folder that cannot be created is skipped without an error (false:
// nothing written); a file that cannot be written raises IoError.
bool SaveLogEntry(std::string_view msg, std::string_view Nome);

// SaveLogEntry for a caller whose work goes on whatever the log: a log that
// cannot be written is false, never an error.
bool TrySaveLogEntry(std::string_view msg, std::string_view Nome) noexcept;

// The entry of an error shown to the user in a box, in the log of an empty
// Nome ("Notificacoes_"): "onde: text - cause" when the box's text is not
// the reason (an error with a cause, such as GetSequence's), "onde: text"
// when the database itself failed (locked by another program, read-only,
// full), which the user may not be the one to read; nothing for any other
// error, whose box says it all. The text is the box's (empty: the error's
// message). True when an entry was written.
bool LogShownError(std::string_view onde, const std::exception& e, std::string_view texto = {}) noexcept;

// The full path of today's log file of that Nome (where SaveLogEntry writes).
std::string LogFilePath(std::string_view Nome);

// The folder in use: the executable's folder plus "LogPDV/", or the test
// folder.
std::string LogFolder();

// Test hooks: another folder (empty: back to the default) and another clock
// (empty: the local clock).
void SetLogFolderForTesting(std::string folder);
void SetLogClockForTesting(std::function<fmt::TDateTime()> clock);

}  // namespace korva
