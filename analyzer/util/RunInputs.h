// RunInputs: the files a run reads (sources, class-path entries, option and argument files, the rules-on
// list and the rule files), known by device and inode, and the folders it reads sources and class files
// from, known by name and by device and inode, so that a file the run writes (the report file, the results
// file, the timing log) is never one of them, nor any other .java or .class file, nor a file with a second
// name, nor a standard stream the caller closed, nor the pipe or FIFO of the run's own standard input.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "Files.h"

class RunInputs {
public:
    enum class Kind { Source, ClassPath, OptionFile, ArgumentFile, RulesOnList, RuleFile };
    // A folder whose .java and .class files the run may read: a class-path folder, or the folder of a
    // named source, where the run looks for the classes that source uses.
    enum class Folder { ClassPath, BesideSource };

    // The inputs of this process: the response files, the option reader and the driver add to them; the
    // writers of the report and results files ask them.
    static RunInputs& ofProcess();

    // Records the file at path (links followed) as an input of the given kind; false, recording nothing,
    // when it cannot be reached.
    bool addFile(const std::string& path, Kind kind);
    // Records a file that the run names and may open by this name, whether it stands there now or not (a
    // named source, a rule file): as addFile does, and, when nothing stands there, by the names an open of
    // path would create (the end of its links, ".." folded as text, and in its folder as the system
    // resolves it), so that a write cannot create it for the run to read.
    void addFileToRead(const std::string& path, Kind kind);
    // Records a text input that the run names, whether it reads it or not (an option file named after the
    // run's bound of option bytes, the rules-on list): a regular file that stands there, as addRead records
    // one that was read, or, when nothing stands there, the names an open would create, as addFileToRead.
    // A pipe, a FIFO or a device keeps nothing that a write could lose.
    void addUnread(const std::string& path, Kind kind);
    // Records the file open at descriptor as an input (the very file that was read).
    void addOpen(int descriptor, Kind kind);
    // Records the text input that Files::readText read from source, when it is a regular file: a pipe, a
    // FIFO or a device keeps nothing that a write could lose (-Zop /dev/null with a report to /dev/null).
    void addRead(const Files::TextSource& source, Kind kind);
    // Records one class-path entry: named as the user wrote it, asRead the absolute name the class path
    // reads it by (its ".." folded as text, so "lnk/../src" is "src" beside lnk, whatever lnk links to).
    // A file entry (a jar) is an input; a folder entry is a class-path folder, below which every .java and
    // .class file is an input. Each is taken by both names, as the kernel resolves them; the folder also by
    // asRead itself, for the files named through it. A missing entry is taken by both names as
    // addFileToRead takes a missing file.
    void addClassPathEntry(const std::string& named, const std::string& asRead);
    // Records the folder (an absolute name, as the run reads it) where the run looks for the sources that a
    // named source uses: its .java and .class files are inputs as a class-path folder's are.
    void addSourceFolder(const std::string& folder);

    // Notes that the standard stream (0, 1 or 2) was closed when the process started, before it was opened on
    // /dev/null: output sent there would be lost, so it is no place the run may write.
    void noteClosedAtStart(int stream);
    // "standard input is closed", "standard output is closed" or "standard error is closed" for a stream
    // noted as closed at the start; "" otherwise.
    std::string closedAtStart(int stream) const;

    // Why the file open at descriptor must not be written: "it is one of the run's sources", "it is on the
    // run's class path", "it is beside one of the run's sources", "it is one of the run's option files",
    // "it is one of the run's argument files", "it is the run's rules-on list" or "it is one of the run's
    // rule files"; "" when it is no input. name is the name it was opened by: a .java or .class file is
    // looked for below the run's folders both along that name (a package folder that is a link inside a
    // class-path folder) and along the path the system resolved. Any other .java or .class file (by name
    // or by the name its links end at) is refused as "it is a Java source or class file", and a regular
    // file with more than one name (hard links: one may be a file the run reads) as "it has more than one
    // name". A pipe or FIFO that is the run's own standard input is refused as "it is the run's standard
    // input": nothing but the run would read what it writes there. Where the system cannot resolve the path
    // (longer than PATH_MAX once its links are followed), the place is the end of name's links, checked to
    // be this file; where even that cannot be told, a file that is no input by device and inode is refused
    // as "its path cannot be resolved: <reason>".
    std::string refusal(int descriptor, const std::string& name) const;
    // The same for the file at path (links followed) before it is opened. Where nothing stands yet, the
    // name that an open would create is judged (the end of a dangling link): a missing file the run names,
    // a .java or .class name in one of the run's folders (or below one), and any other .java or .class name
    // (given, or at the end of the links) are refused too, so that the answer does not depend on whether
    // an earlier run created the file; a chain of links that cannot be followed to its end (more than 40)
    // is refused with the system's reason.
    std::string refusal(const std::string& path) const;

    // A file opened for writing by openOutput: its descriptor, or -1 with the reason it cannot be written
    // in problem ("it is one of the run's sources", "No such file or directory", ...).
    struct Output {
        int descriptor = -1;
        std::string problem;
        // The file may not be written (one of the run's inputs, a file with a second name, a .java or .class
        // file, a standard stream closed at the start): it was not touched, and the run fails.
        bool refused = false;
        // The file is the very file of standard output or standard error: descriptor is a copy of that
        // descriptor, sharing its offset, so that what the run writes there and what it writes here stand in
        // the order written. It was neither locked nor emptied.
        bool shared = false;
    };
    // Opens path for writing where it stands (through links, a FIFO or a character device as it is; created
    // with permissions less the umask; every write appended when append is set). It is refused when the name
    // is one of the inputs, and again when the descriptor opened is, before anything is emptied or written.
    // No other process can slip another file under the name between the look and the open: where nothing
    // stood, the file is created exclusively (at the end of a dangling link); where a file stood, the file
    // opened must be the very file looked at, with one name; otherwise the name is looked at again. A path
    // that names standard output or standard error through the folder of descriptors (/dev/stdout,
    // /dev/fd/2, /proc/self/fd/1) is that stream, the caller's choice as the keywords stdout and stderr are:
    // a copy of its descriptor (Output::shared), under no rule of the run's files, unless the stream was
    // closed at the start (refused, as its output would be lost on /dev/null). Any other path whose file is
    // the file of standard output or standard error (the file a shell's "2>" names) is a copy of that
    // descriptor too, after the rules. A file that an earlier output of this process of another kind holds
    // (the report file named as the timing log) is refused: "it is the run's report file"; only the one
    // output that such an earlier output stands in for (noteStandIn) may open its file, and empty it only
    // when the earlier output emptied it too. Otherwise, when lock is set, takes the exclusive advisory lock
    // (flock; not on a character device, which many runs share as a terminal or /dev/null): when another
    // process holds it, one line on standard error says so, naming the file as what ("report file", "results
    // file") and path, and the open waits for it, holding no other lock meanwhile (see lockOutput). A file
    // this process already holds locked through an earlier output is not waited for. Then, when empty is set
    // and it is a regular file, empties it. A FIFO's open waits for its reader, unless waitForReader is
    // unset: a FIFO that no process reads is then refused. The caller closes the descriptor, which releases
    // the lock.
    Output openOutput(const std::string& what, const std::string& path, bool append, mode_t permissions, bool lock,
                      bool empty, bool waitForReader = true) const;

    // Notes that the output open at descriptor takes writes only in place of the output partner when that
    // one fails (the report file of the test tool's run stands in for the results file, as its reports
    // become records): partner may then open the same file, since only one of the two writes it at a time.
    // Every other output of the run is still refused on it, and partner may not empty what the stand-in
    // keeps (a report file appended to, reportoverwrite off): it is refused there too.
    void noteStandIn(int descriptor, const std::string& partner) const;

    void clear();

private:
    using FileId = std::pair<dev_t, ino_t>;
    static FileId idOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }
    void record(const FileId& id, Kind kind);
    void recordFolder(const std::string& path, Folder kind);
    // Records by name the file that an open of path would create.
    void recordNames(const std::string& path, Kind kind);
    // The answer of refusal for a file with this status, named (absolute, ".." folded as text) and
    // resolved as given ("" when not known).
    std::string refusal(const struct stat& status, const std::string& named, const std::string& resolved) const;
    static std::string refusal(Kind kind);
    // The answer of refusal for the file with this status at path, which the system cannot resolve whole
    // (a resolved path longer than PATH_MAX): judged by its device and inode and at the name where it
    // stands, the end of path's links; refused with the system's reason ("its path cannot be resolved: File
    // name too long") when that name cannot be told either. A name that another process changed meanwhile
    // (gone, or another file now) is judged as the file looked at: the caller looks again at what it opens.
    std::string unresolvedRefusal(const struct stat& status, const std::string& path) const;
    // The refusal for a .java or .class file at this absolute path that lies below one of the run's folders,
    // each folder on the way up asked by its name and by device and inode; "" otherwise.
    std::string belowFolder(const std::string& path) const;

    // The output of openOutput for a path that names the file of this standard stream: a copy of its
    // descriptor, checked against the inputs when check is set.
    Output sharedOutput(int stream, const std::string& path, bool check) const;
    // The rest of openOutput once descriptor is open at path (created there, as the name created, by this
    // open): the descriptor's own checks, the lock and the emptying.
    Output checkedOutput(const std::string& what, const std::string& path, int descriptor, const std::string& created,
                         bool lock, bool empty) const;
    // "it is the run's report file" (or another kind) when an earlier output of this process of another kind
    // than what is the file with this status, unless that output stands in for what and what would not
    // empty text it keeps (empty: what empties the file); "" otherwise.
    std::string otherOutput(const struct stat& status, const std::string& what, bool empty) const;
    // Takes the exclusive lock for openOutput, saying once on standard error when it must wait for it. While
    // this process holds the lock of another output, it does not wait holding it: it lets every lock go
    // and takes them all again in the order of their files' device and inode.
    void lockOutput(int descriptor, const struct stat& status, const std::string& what, const std::string& path) const;
    // flock with the operation, again when a signal interrupts it: 0 or -1 with errno.
    static int takeLock(int descriptor, int operation);
    // Whether this process holds the lock of the file with this status through another descriptor than
    // descriptor, one of its outputs that is still open.
    bool lockHeldHere(int descriptor, const struct stat& status) const;

    std::map<FileId, Kind> files_;
    std::map<std::string, Kind> fileNames_;  // names an open would create: absolute, ".." folded as text
    std::map<FileId, Folder> folders_;
    std::map<std::string, Folder> folderNames_;
    // The outputs this process opened under the lock, with the descriptor that holds it: a second output on
    // one of them while that descriptor is open (the results file named as the report file too) must not
    // wait for the process itself.
    mutable std::map<FileId, int> lockedOutputs_;
    // An output file of this process: the kind it was opened as, the one kind it stands in for ("" for
    // none), and whether it keeps the text it held (a regular file opened without emptying it).
    struct OutputUse {
        std::string what;
        std::string standsInFor;
        bool keeps = false;
    };
    // Every file this process opened as an output, also after it is closed: an output of another kind (the
    // results file after the timing log) would empty it or mix into it.
    mutable std::map<FileId, OutputUse> outputs_;
    unsigned closedStreams_ = 0;  // bit 0 standard input, 1 output, 2 error: closed at the start
};
