/*
 * Forks a writer that rewrites one record of each archive in a batch and blocks inside its commit,
 * so that locks and journals stay in place. The constructor tries sync 1, 2, 3 and so on, with a
 * new writer each time, until a separate reader process finds the first archive busy. Parent and
 * writer take turns by messages: the writer reports its stop, waits for a go-ahead, then reports
 * the commit's status.
 */
#include "isam/held_batch.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "isam/isam.h"
#include "power_cut.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

// What the writer says once stopped at its sync, and before that when it could not write.
constexpr std::int32_t kStopped = 1000;
constexpr std::int32_t kNotWritten = 1001;

// A record of the archive's layout with every field empty.
Record EmptyRecord(const std::string& layout) {
    std::vector<FieldSpec> fields;
    ParseLayout(layout, fields);
    Record record;
    for (const FieldSpec& field : fields) {
        // An array length of 0 means a single value; with 3, a text field gets a vector of three
        // empty strings.
        const std::size_t n = static_cast<std::size_t>(field.arrayLength);
        switch (field.type) {
            case FieldType::Text:
                record.push_back(n > 0 ? Value(std::vector<std::string>(n)) : Value(std::string()));
                break;
            case FieldType::Double:
                record.push_back(n > 0 ? Value(std::vector<double>(n)) : Value(0.0));
                break;
            case FieldType::Int16:
                record.push_back(n > 0 ? Value(std::vector<std::int16_t>(n)) : Value(std::int16_t{0}));
                break;
            case FieldType::Int32:
                record.push_back(n > 0 ? Value(std::vector<std::int32_t>(n)) : Value(std::int32_t{0}));
                break;
        }
    }
    return record;
}

// The archive's layout string, the second line of its layout file.
std::string LayoutOf(const std::string& archive) {
    std::ifstream file(archive + ".ISM", std::ios::binary);
    std::string idLength, layout;
    std::getline(file, idLength);
    std::getline(file, layout);
    // The file is read in binary, so a CRLF line end leaves its '\r' on the string.
    if (!layout.empty() && layout.back() == '\r') layout.resize(layout.size() - 1);
    return layout;
}

// One record of each archive written again in one batch, the commit stopped at its n-th sync.
ChildProcess::Body Writer(const std::vector<std::string>& archives, int n) {
    return [archives, n](ChildProcess& self) {
        std::vector<std::int32_t> handles;
        for (const std::string& archive : archives) {
            std::int32_t h = 0;
            if (VmxOpen(archive, 0, 3, h, "") != kOk) return self.Send(kNotWritten);
            handles.push_back(h);
        }
        Batch batch(handles);
        for (std::size_t i = 0; i < handles.size(); ++i) {
            std::string key, second, id;
            Record record;
            int status = VmxBOF(handles[i], 0);
            if (status == kOk) status = VmxGet(handles[i], 0, 2, key, second, id, record);
            // An empty archive gets a record under the id "~"; a later attempt then finds that
            // record and rewrites it.
            if (status == kNotFound) {
                id.assign(1, '~');
                record = EmptyRecord(LayoutOf(archives[i]));
                status = kOk;
            }
            if (status != kOk || VmxPut(handles[i], id, record, 0) != kOk)
                return self.Send(kNotWritten);
        }
        // The callback runs inside Commit and blocks in Receive, which keeps the commit half done
        // until the parent sends.
        PlanStopAtSync(n, [&] {
            self.Send(kStopped);
            self.Receive();
        });
        const int committed = batch.Commit();
        PlanStopAtSync(0, {});
        self.Send(committed);
    };
}

}  // namespace

bool ReadWouldWait(const std::string& archive) {
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2((archive + ".ISD").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        // Opening alone takes no lock, so a query is needed to meet the writer's. No busy timeout
        // is set, so SQLITE_BUSY comes back at once; other errors count as not waiting.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        _exit(rc == SQLITE_BUSY ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

HeldBatch::HeldBatch(std::vector<std::string> archives) : archives_(std::move(archives)) {
    if (archives_.empty()) return;
    for (int n = 1; n < 100; ++n) {
        writer_ = std::make_unique<ChildProcess>(Writer(archives_, n));
        if (writer_->Receive() != kStopped) break;  // fewer syncs than n, or nothing written
        if (ReadWouldWait(archives_.front())) {
            holding_ = true;
            return;
        }
        // Readers still pass at this sync: this batch finishes and its writer exits before the
        // next attempt starts.
        writer_->Send(0);
        writer_->Receive();
        writer_->Wait();
    }
    writer_.reset();
}

// Defined here because unique_ptr needs the complete ChildProcess, which the header only declares.
HeldBatch::~HeldBatch() = default;

bool HeldBatch::Release() {
    if (!holding_) return false;
    // Cleared first, so a second call returns false without messaging a finished writer.
    holding_ = false;
    writer_->Send(0);
    const bool committed = writer_->Receive() == kOk;
    writer_->Wait();
    return committed;
}

}  // namespace isam::test
