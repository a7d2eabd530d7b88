#pragma once
// Every file the program writes for the user (PDFs, label pictures and their
// index, backups, exports) goes through OutputFile: a new regular file is
// written beside the target and renamed into place once all of it is on the
// disk. So the program
// - never writes through a symbolic link, nor into a FIFO, a device or a
//   folder that stands at the path (they are refused before anything is
//   written),
// - never follows a symbolic link of another user on the way to the folder
//   (a link planted in a folder that others may write),
// - never changes a file that already exists: a replaced file is replaced as
//   a whole by a new one of the user, a hard link to it keeps the old content,
// - never leaves half a file behind: when the disk is full nothing is left
//   under the name, nor a temporary file beside it,
// - gives the file 0600 (0660 in a folder an office shares) before the first
//   byte, whatever the umask.

#include <QIODevice>
#include <QString>

#include <optional>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {

// What stands at a path the program may write.
enum class OutputTarget { Absent, RegularFile };

// Throws RuleError with a message naming the path when the program must not
// write there: a symbolic link, a FIFO, a device, a socket or a folder stands
// at the path, or the way to it goes through a symbolic link of another user.
// Throws DatabaseError when the folder does not exist.
OutputTarget checkOutputTarget(const QString& path);

// Checks the path (as checkOutputTarget) and, where a file already stands
// there, asks whether to replace it (answered on the command line by
// --overwrite yes|no). False when the user keeps the file.
bool confirmOutputTarget(const QString& path, Prompter& prompter);

// The question asked before a file is replaced.
QString overwriteQuestion(const QString& fileName);

// Throws RuleError when a symbolic link of another user (not the user's own,
// not root's) lies on the way to the folder: such a link may have been
// planted by someone else with write access to a shared folder.
void requireNoForeignLinks(const QString& folder);

// The content of a file the program wrote before (a label index it adds
// to), read without following a link: nullopt when nothing stands at the
// path; RuleError when a link, a FIFO, a device or a folder does;
// DatabaseError when it cannot be read.
std::optional<QByteArray> readExistingOutput(const QString& path);

// A writer's own error (SQLite says "disk I/O error") with the reason added
// when the file system of the path has no space left.
QString withFullDiskReason(const QString& path, const QString& message);

class OutputFile {
public:
    enum class Existing { Replace, Keep };

    // Checks the target and opens the new file beside it. With Keep, a file
    // that stands at the path at commit time is an error instead of being
    // replaced. Throws RuleError (a bad target) or DatabaseError (the new
    // file cannot be made).
    explicit OutputFile(const QString& path, Existing existing = Existing::Replace);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The new file, open for writing. A write that does not go through in
    // full (a full disk) fails, and commit() reports it.
    QIODevice& device() { return m_device; }
    // Its path, for writers that open it themselves (SQLite); the file exists
    // and is empty until they write it.
    const QString& temporaryPath() const { return m_temporary; }
    const QString& path() const { return m_path; }

    // Puts the written file in place: everything is flushed and synced to
    // the disk first. Throws DatabaseError naming the file (a full disk, a
    // write error, the target changed meanwhile); nothing is then left.
    void commit();
    // Throws the new file away (also done by the destructor unless committed).
    void discard();

private:
    // Writes every byte or records why not: a file's short write (the disk
    // filled up part way) is an error here, not a smaller count.
    class Device : public QIODevice {
    public:
        void setDescriptor(int fd) { m_fd = fd; }
        int descriptor() const { return m_fd; }
        int failure() const { return m_failure; }
        bool isSequential() const override { return true; }
        void close() override;

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 size) override;

    private:
        int m_fd = -1;
        int m_failure = 0;
    };

    [[noreturn]] void fail(const QString& reason);

    QString m_path;
    QString m_temporary;
    Device m_device;
    Existing m_existing;
    bool m_done = false;
};

} // namespace vantrel::data
