// The one look every benchmark takes at each write it seeds: a write refused ends the run at
// once, loudly, naming what was refused and why - a timing over data other than the one the
// benchmark says it measures means nothing, and a seeding that went on past a refusal would
// time a smaller or different year without a word.
//
//   bench::Seeded(VmxPut(h, id, record, 1), "record", n);                 // a write's status
//   bench::Seeded(core::store::Add(id, line, handle), "sales line", n);
//   bench::Seeded(batch.Commit(), "the seeding's batch");
//   bench::Seeded(accounts::RegisterPartyEntry(party).save.saved(), "party", i);  // a save
//
// A benchmark over the program's store (company_session.h) lets the refusal say the store's own
// words for a value it refused ("Valore non registrabile: ..."), through SetRefusalWords.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// What the writer last said of a refusal (the store's refused value); "" when nothing.
using RefusalWords = std::string (*)();
inline RefusalWords gRefusalWords = nullptr;
inline void SetRefusalWords(RefusalWords words) { gRefusalWords = words; }

[[noreturn]] inline void SeedRefused(const char* what, long long n, const std::string& why) {
    const std::string words = gRefusalWords != nullptr ? gRefusalWords() : std::string();
    std::fprintf(stderr, "seeding the benchmark: %s%s was refused (%s)%s%s\n", what,
                 n >= 0 ? (" " + std::to_string(n)).c_str() : "", why.c_str(),
                 words.empty() ? "" : ": ", words.c_str());
    std::abort();
}

// A write or a commit, by its status (0: taken).
inline void Seeded(int status, const char* what, long long n = -1) {
    if (status != 0) SeedRefused(what, n, "status " + std::to_string(status));
}

// A save of the program's own operations, by whether it saved.
inline void Seeded(bool saved, const char* what, long long n = -1) {
    if (!saved) SeedRefused(what, n, "not saved");
}

}  // namespace bench
