/*
 * Forwards static calls to one PreferenceDatabase kept in a function-local State. Database()
 * builds an in-memory store on first use, so reads and writes work before Open and after Close.
 * Open swaps in a file-backed store and wires its refusal callback to the stored listener. The
 * listeners sit in State beside the database, not inside it, so replacing the database leaves them
 * registered.
 */
#include "platform/store/PreferenceStore.h"

#include <memory>

#include "platform/core/Subsystems.h"
#include "platform/store/PreferenceDatabase.h"

namespace {

struct State {
    std::unique_ptr<PreferenceDatabase> database;
    bool open = false;
    std::function<void()> onCannotSave;
    std::function<void()> onWritten;
    // True during a spell of failed lasting saves; Open and Close leave it as it is.
    bool lastingRefused = false;
};

// Built at the first call, so code that runs during static initialisation can already use it.
State& Current() {
    static State state;
    return state;
}

PreferenceDatabase& Database() {
    State& state = Current();
    // After Close this makes a fresh in-memory store while open stays false.
    if (!state.database) state.database = std::make_unique<PreferenceDatabase>();
    return *state.database;
}

}  // namespace

void PreferenceStore::Open(const std::filesystem::path& file) {
    State& state = Current();
    // Close first: the same file must not be open twice while the new connection inspects it.
    state.database.reset();
    state.database = std::make_unique<PreferenceDatabase>(file);
    // The listener is looked up when a refusal happens, so one registered or replaced after Open
    // is still heard.
    state.database->OnCannotSave([] {
        if (Current().onCannotSave) Current().onCannotSave();
    });
    state.open = true;
}

void PreferenceStore::Close() {
    State& state = Current();
    state.database.reset();
    state.open = false;
}

bool PreferenceStore::IsOpen() {
    return Current().open;
}

bool PreferenceStore::CannotSave() {
    State& state = Current();
    // Tests the pointer directly instead of calling Database(), so asking never creates a store.
    return state.open && state.database && state.database->WaitsForTheFile();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    return Database().GetInt(key, defaultValue);
}

int PreferenceStore::GetInt(const std::string& key) {
    return Database().GetInt(key);
}

std::string PreferenceStore::GetString(const std::string& key) {
    return Database().GetString(key);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Database().GetString(key, defaultValue);
}

bool PreferenceStore::HasKey(const std::string& key) {
    return Database().HasKey(key);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Database().SetInt(key, value);
    // Runs after the database has taken the value, so a listener that reads the key sees the new
    // one.
    if (Current().onWritten) Current().onWritten();
}

void PreferenceStore::SetString(const std::string& key, std::string_view value) {
    Database().SetString(key, value);
    if (Current().onWritten) Current().onWritten();
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::Entries() {
    return Database().Entries();
}

void PreferenceStore::Checkpoint() {
    Database().Checkpoint();
}

void PreferenceStore::OnCannotSave(std::function<void()> listener) {
    Current().onCannotSave = std::move(listener);
}

void PreferenceStore::OnWritten(std::function<void()> listener) {
    Current().onWritten = std::move(listener);
}

// Only the change from saved to refused is announced: false, false, true, false calls the listener
// twice, on the first and last calls.
void PreferenceStore::LastingSave(bool saved) {
    State& state = Current();
    if (saved) {
        state.lastingRefused = false;
        return;
    }
    if (state.lastingRefused) return;
    state.lastingRefused = true;
    if (state.onCannotSave) state.onCannotSave();
}

namespace {
void ShutdownPreferenceStore() {
    // The checkpoint has to precede Close, which destroys the connection. The IsOpen test avoids
    // building an in-memory store just to checkpoint it.
    if (PreferenceStore::IsOpen()) PreferenceStore::Checkpoint();
    PreferenceStore::Close();
}
}  // namespace

RIDDLEBOX_SUBSYSTEM(PreferenceStore, &PreferenceStore::Close, &ShutdownPreferenceStore);
