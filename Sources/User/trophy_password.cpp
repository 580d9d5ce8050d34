#include "User/trophy_password.h"

#include "core/report.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <libsecret/secret.h>

namespace {

constexpr const char reference_prefix[] = "secret-service:";
constexpr const char reference_attribute[] = "reference";

const SecretSchema* PasswordSchema()
{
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
    if (reference.size() <= prefix.size() || reference.compare(0, prefix.size(), prefix) != 0)
        return {};
    return reference.substr(prefix.size());
}

// Logs why the secret service failed; the message never holds the password.
void ReportFailure(const char* what, GError* error)
{
    std::string text = std::string("Trophy password: ") + what;
    if (error)
        text += std::string(" (") + error->message + ")";
    OVRA_REPORT(ovra::core::report_warning, text);
    g_clear_error(&error);
}

void Forget(const std::string& reference)
{
    const std::string id = EntryId(reference);
    if (id.empty())
        return;
    GError* error = nullptr;
    secret_password_clear_sync(PasswordSchema(), nullptr, &error, reference_attribute, id.c_str(),
                               nullptr);
    if (error)
        ReportFailure("the old entry could not be removed", error);
}

} // namespace

std::string ProtectPassword(const std::string& password, const std::string& previous_reference)
{
    Forget(previous_reference);
    if (password.empty())
        return {};
    const std::string id = boost::uuids::to_string(boost::uuids::random_generator()());
    GError* error = nullptr;
    if (!secret_password_store_sync(PasswordSchema(), SECRET_COLLECTION_DEFAULT,
                                    "Trophy service password", password.c_str(), nullptr, &error,
                                    reference_attribute, id.c_str(), nullptr)) {
        ReportFailure("no secret service keeps it; it is not saved", error);
        return {};
    }
    return reference_prefix + id;
}

std::optional<std::string> UnprotectPassword(const std::string& reference)
{
    const std::string id = EntryId(reference);
    if (id.empty())
        return std::nullopt;
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(PasswordSchema(), nullptr, &error,
                                                reference_attribute, id.c_str(), nullptr);
    if (!secret) {
        ReportFailure("the secret service does not have it", error);
        return std::nullopt;
    }
    std::string password(secret);
    secret_password_free(secret);
    return password;
}
