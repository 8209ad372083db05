#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Tarnwell {

// Logical processors the system reports (0 when it reports none).
size_t LogicalProcessorCount();

// The highest NUMA node number under /sys/devices/system/node plus one; 1 when none is listed.
unsigned NumaNodeCount();

// CPUs of a "cpulist" text such as "0-3,8,10-11".
std::vector<int> ParseCpuList(const std::string& text);

// Pins the calling thread to the CPUs of a NUMA node. False (thread unchanged) on failure.
bool PinCurrentThreadToNumaNode(unsigned node);

}  // namespace Tarnwell
