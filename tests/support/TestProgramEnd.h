#pragma once

#include "platform/ProgramEnd.h"

#include <QtGlobal>

#include <functional>

// Records the end of the program instead of leaving the event loop.
class TestProgramEnd : public ProgramEnd
{
public:
    explicit TestProgramEnd(std::function<qint64()> now = {}) : m_now(std::move(now)) {}
    void end() override
    {
        ++m_count;
        if (m_now)
            m_endedAt = m_now();
    }
    bool ended() const { return m_count > 0; }
    int count() const { return m_count; }
    qint64 endedAt() const { return m_endedAt; }

private:
    std::function<qint64()> m_now;
    int m_count = 0;
    qint64 m_endedAt = -1;
};
