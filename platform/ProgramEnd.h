#pragma once

// The one way the program ends. The real one leaves the event loop; tests record the end.
class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    virtual void end() = 0;
};

class QuitProgramEnd : public ProgramEnd
{
public:
    void end() override;
};
