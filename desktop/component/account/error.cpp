/*
 * Finds the user's message for a numeric code in a fixed table and translates it on each call;
 * both overloads end in the int one, and a code absent from the table is named in a fallback text.
 */
#include "error.h"

#include <algorithm>
#include <iterator>

namespace {

struct Message
{
    int code;
    const char *text;
};

// The source texts; tr() reads them in the language of the moment.
constexpr Message kMessages[] = {
    {Error::NetworkError, QT_TRANSLATE_NOOP("Error", "网络异常，请稍后重试")},
    {Error::WrongCredentials, QT_TRANSLATE_NOOP("Error", "用户名或密码错误")},
    {Error::WrongCode, QT_TRANSLATE_NOOP("Error", "验证码不正确")},
    {Error::EmailNotRegistered, QT_TRANSLATE_NOOP("Error", "您的邮箱未被注册过，请先注册")},
    {Error::PhoneNotRegistered, QT_TRANSLATE_NOOP("Error", "您的手机号码未被注册过，请先注册")},
    {Error::PhoneRegistered, QT_TRANSLATE_NOOP("Error", "您的手机号码已被注册过")},
    {Error::EmailRegistered, QT_TRANSLATE_NOOP("Error", "您的邮箱已被注册过")},
    {Error::PhoneFormatInvalid, QT_TRANSLATE_NOOP("Error", "手机号格式不正确，请输入11位手机号")},
    {Error::EmailFormatInvalid, QT_TRANSLATE_NOOP("Error", "邮箱格式输入不正确")},
    {Error::CodeFormatInvalid, QT_TRANSLATE_NOOP("Error", "验证码格式不对,请输入6位数的验证码")},
    {Error::PasswordFormatInvalid, QT_TRANSLATE_NOOP("Error", "密码格式输入错误，要求为：英文字母、数字、字符组合")},
};

} // namespace

Error::Error() = default;

Error* Error::instance()
{
    static Error error;
    return &error;
}

QString Error::toString(Code code) const
{
    return toString(int(code));
}

QString Error::toString(int code) const
{
    const auto it = std::find_if(std::begin(kMessages), std::end(kMessages),
                                 [code](const Message &message) { return message.code == code; });
    // The table marks its texts with the context "Error", the class name under which tr()
    // searches; if the two differ, the translations are no longer found.
    if (it != std::end(kMessages))
        return tr(it->text);
    // NoError and NeedsNewerVersion have no table entry, so 0 and 10100 end here too.
    return tr("未知错误码: %1").arg(code);
}
