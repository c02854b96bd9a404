#include "error.h"

Error::Error()
{
    initializeMap();
}

Error* Error::instance()
{
    static Error error;
    return &error;
}

void Error::initializeMap()
{
    m_messages.insert(NetworkError, tr("网络异常，请稍后重试"));
    m_messages.insert(WrongCredentials, tr("用户名或密码错误"));
    m_messages.insert(WrongCode, tr("验证码不正确"));
    m_messages.insert(EmailNotRegistered, tr("您的邮箱未被注册过，请先注册"));
    m_messages.insert(PhoneNotRegistered, tr("您的手机号码未被注册过，请先注册"));
    m_messages.insert(PhoneRegistered, tr("您的手机号码已被注册过"));
    m_messages.insert(EmailRegistered, tr("您的邮箱已被注册过"));
    m_messages.insert(PhoneFormatInvalid, tr("手机号格式不正确，请输入11位手机号"));
    m_messages.insert(EmailFormatInvalid, tr("邮箱格式输入不正确"));
    m_messages.insert(CodeFormatInvalid, tr("验证码格式不对,请输入6位数的验证码"));
    m_messages.insert(PasswordFormatInvalid, tr("密码格式输入错误，要求为：英文字母、数字、字符组合"));
}

QString Error::toString(Code code) const
{
    return toString(int(code));
}

QString Error::toString(int code) const
{
    const auto it = m_messages.constFind(code);
    if (it != m_messages.cend())
        return *it;
    return tr("未知错误码: %1").arg(code);
}
