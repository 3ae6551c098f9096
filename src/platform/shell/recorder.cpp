/*
 * Keeps the newest recorder in one pointer for all threads; each restores its predecessor, so they
 * must end newest first.
 */
#include "platform/shell/recorder.h"

namespace platform::shell {
namespace {
ShellRecorder *g_active = nullptr;
}

ShellRecorder::ShellRecorder() : m_previous(g_active)
{
    g_active = this;
}

ShellRecorder::~ShellRecorder()
{
    g_active = m_previous;
}

ShellRecorder *ShellRecorder::active()
{
    return g_active;
}

}  // namespace platform::shell
