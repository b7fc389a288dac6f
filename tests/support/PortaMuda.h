#pragma once

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace testsupport
{
// A local port whose connections never complete, as a host behind a firewall that drops them: it listens with a
// queue of one, never accepts, and the queue is kept full, so the kernel drops every further request and the
// client waits on its connection (for minutes, when nothing bounds the wait).
class PortaMuda
{
public:
    PortaMuda()
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), n) != 0 || ::listen(m_escuta, 0) != 0 ||
            ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            return;
        m_porta = ntohs(a.sin_port);
        for (int i = 0; i < 3; ++i)
        {
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (c < 0)
                continue;
            (void)::connect(c, reinterpret_cast<sockaddr *>(&a), n);
            m_cheia.push_back(c);
            // the first one fills the queue: wait until it is in
            if (i == 0)
            {
                pollfd p{c, POLLOUT, 0};
                (void)::poll(&p, 1, 2000);
            }
        }
    }
    ~PortaMuda()
    {
        for (int c : m_cheia)
            ::close(c);
        if (m_escuta >= 0)
            ::close(m_escuta);
    }
    PortaMuda(const PortaMuda &) = delete;
    PortaMuda &operator=(const PortaMuda &) = delete;

    int porta() const { return m_porta; }
    QString url(const QString &caminho) const
    {
        return QStringLiteral("https://127.0.0.1:%1/%2").arg(m_porta).arg(caminho);
    }

private:
    int m_escuta = -1;
    int m_porta = 0;
    std::vector<int> m_cheia;
};
} // namespace testsupport
