/*
 * Keeps a trophy password in the desktop secret service through libsecret, each entry tagged with
 * a random UUID, and hands out "secret-service:<id>" references in its place. Protect stores the
 * new entry and then clears the previous one; Unprotect looks an entry up; each collects its
 * failures as text rather than logging. The free functions call them on the caller's thread and
 * report at once. Worker runs them on one thread of its own, in the order given, and keeps each
 * answer with its failures until Take reports them on the taking thread. Its destructor clears the
 * queue and cancels the call under way before joining.
 */
#include "User/trophy_password.h"

#include "core/report.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <libsecret/secret.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Every reference begins with this; EntryId strips it to get the stored attribute value.
constexpr const char reference_prefix[] = "secret-service:";
constexpr const char reference_attribute[] = "reference";

const SecretSchema* PasswordSchema()
{
    // Built once on first use; a function-local static is initialised thread-safely, and both the
    // caller's thread and the worker reach it. The zeroed attributes after the first end the list.
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "tessaron2.TrophyServicePassword";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = reference_attribute;
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// The entry's id inside a reference; empty for a text that is not one.
std::string EntryId(const std::string& reference)
{
    const std::string prefix = reference_prefix;
    // The "<=" means a text that is just the prefix is no reference, since its id would be empty.
    if (reference.size() <= prefix.size() || reference.compare(0, prefix.size(), prefix) != 0)
        return {};
    return reference.substr(prefix.size());
}

// Why the secret service failed, to be logged on the main thread (the log is not shared with
// other threads). The text never holds the password.
using Failures = std::vector<std::string>;

void AddFailure(Failures& failures, const char* what, GError* error)
{
    std::string text = std::string("Trophy password: ") + what;
    if (error)
        text += std::string(" (") + error->message + ")";
    failures.push_back(std::move(text));
    // The GError is freed here, and callers do not touch it afterwards.
    g_clear_error(&error);
}

void ReportFailures(const Failures& failures)
{
    for (const std::string& failure : failures)
        OVRA_REPORT(ovra::core::report_warning, failure);
}

// Each call below waits for the secret service; a cancel from another thread ends the wait.

void Forget(const std::string& reference, GCancellable* cancel, Failures& failures)
{
    const std::string id = EntryId(reference);
    if (id.empty())
        return;
    GError* error = nullptr;
    // The attribute pairs end with nullptr, as libsecret's variadic calls require.
    secret_password_clear_sync(PasswordSchema(), cancel, &error, reference_attribute, id.c_str(),
                               nullptr);
    if (error)
        AddFailure(failures, "the old entry could not be removed", error);
}

// The new entry is kept before the old one goes, so that a store cut short leaves the old one.
std::string Protect(const std::string& password, const std::string& previous_reference,
                    GCancellable* cancel, Failures& failures)
{
    std::string reference;
    // An empty password stores nothing but still clears the previous entry, so keeping "" forgets
    // it and answers an empty reference.
    if (!password.empty()) {
        // A fresh id on each store means the new entry never matches the old one, which Forget
        // then clears by its own id.
        const std::string id = boost::uuids::to_string(boost::uuids::random_generator()());
        GError* error = nullptr;
        if (secret_password_store_sync(PasswordSchema(), SECRET_COLLECTION_DEFAULT,
                                       "Trophy service password", password.c_str(), cancel,
                                       &error, reference_attribute, id.c_str(), nullptr))
            reference = reference_prefix + id;
        else
            AddFailure(failures, "no secret service keeps it; it is not saved", error);
    }
    // After a cancel no second wait on the service is started; the old entry stays.
    if (!g_cancellable_is_cancelled(cancel))
        Forget(previous_reference, cancel, failures);
    return reference;
}

std::optional<std::string> Unprotect(const std::string& reference, GCancellable* cancel,
                                     Failures& failures)
{
    const std::string id = EntryId(reference);
    if (id.empty())
        return std::nullopt;
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(PasswordSchema(), cancel, &error,
                                                reference_attribute, id.c_str(), nullptr);
    // A null answer with no error means no entry matched; AddFailure then adds no message.
    if (!secret) {
        AddFailure(failures, "the secret service does not have it", error);
        return std::nullopt;
    }
    std::string password(secret);
    // secret_password_free clears the text before freeing it.
    secret_password_free(secret);
    return password;
}

} // namespace

std::string ProtectPassword(const std::string& password, const std::string& previous_reference)
{
    Failures failures;
    // With a null cancellable the call waits on this thread until the service answers.
    std::string reference = Protect(password, previous_reference, nullptr, failures);
    ReportFailures(failures);
    return reference;
}

std::optional<std::string> UnprotectPassword(const std::string& reference)
{
    Failures failures;
    std::optional<std::string> password = Unprotect(reference, nullptr, failures);
    ReportFailures(failures);
    return password;
}

// One thread, started with the first request, taking the requests in turn.
class CTrophyPasswordKeeper::Worker {
public:
    struct Request {
        Answer::Kind kind;
        std::string password;
        std::string reference;
    };

    // One cancellable serves every request; it is cancelled only in the destructor, after which no
    // request runs.
    Worker() : _cancel(g_cancellable_new()) {}

    ~Worker()
    {
        {
            // Stopping and emptying the queue under one lock means Run, once awake, sees both
            // together and takes nothing more.
            const std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
            _requests.clear();
        }
        // The cancel ends a libsecret call under way, so join does not wait on the service; it is
        // done outside the lock, which Run does not hold during the call.
        g_cancellable_cancel(_cancel);
        _wake.notify_all();
        // The thread exists only if Add was ever called.
        if (_thread.joinable())
            _thread.join();
        g_object_unref(_cancel);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Add(Request request)
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _requests.push_back(std::move(request));
        // The thread is started on the first request.
        if (!_thread.joinable())
            _thread = std::thread(&Worker::Run, this);
        _wake.notify_one();
    }

    bool IsBusy() const
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // _running covers the time between a request leaving the queue and its answer arriving.
        return _running || !_requests.empty();
    }

    // The oldest answer, its failures reported here, on the taker's thread.
    std::optional<Answer> Take()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        if (_answers.empty())
            return std::nullopt;
        Done done = std::move(_answers.front());
        _answers.pop_front();
        // Reporting after unlocking keeps the worker from waiting on the log.
        lock.unlock();
        ReportFailures(done.failures);
        return std::move(done.answer);
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            // The predicate also catches requests added before the wait began.
            _wake.wait(lock, [this] { return _stopping || !_requests.empty(); });
            if (_stopping)
                return;
            const Request request = std::move(_requests.front());
            _requests.pop_front();
            _running = true;
            // Unlocked during the slow call, so Add, IsBusy and Take do not wait on it.
            lock.unlock();
            Done done{{request.kind, {}}, {}};
            if (request.kind == Answer::LOOKED_UP)
                done.answer.text =
                    Unprotect(request.reference, _cancel, done.failures).value_or("");
            else
                done.answer.text =
                    Protect(request.password, request.reference, _cancel, done.failures);
            // Relocked before the shared state changes; the answer and the end of _running appear
            // together.
            lock.lock();
            _running = false;
            _answers.push_back(std::move(done));
        }
    }

    struct Done {
        Answer answer;
        Failures failures;
    };

    GCancellable* const _cancel;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Request> _requests;
    std::deque<Done> _answers;
    bool _running = false;
    bool _stopping = false;
    std::thread _thread;
};

CTrophyPasswordKeeper::CTrophyPasswordKeeper() : _worker(std::make_unique<Worker>()) {}

CTrophyPasswordKeeper::~CTrophyPasswordKeeper() = default;

void CTrophyPasswordKeeper::LookUp(const std::string& reference)
{
    _worker->Add({Answer::LOOKED_UP, {}, reference});
}

void CTrophyPasswordKeeper::Keep(const std::string& password, const std::string& previous_reference)
{
    _worker->Add({Answer::KEPT, password, previous_reference});
}

bool CTrophyPasswordKeeper::IsBusy() const { return _worker->IsBusy(); }

std::optional<CTrophyPasswordKeeper::Answer> CTrophyPasswordKeeper::TakeAnswer()
{
    return _worker->Take();
}
