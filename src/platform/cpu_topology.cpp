/*
 * Reads processor and NUMA layout from sysconf and the Linux sysfs node folder, and pins the
 * calling thread to one node's CPUs. The node count comes from the highest numbered nodeN entry.
 * Pinning reads that node's cpulist line, expands it with ParseCpuList into single CPU numbers and
 * hands them as a set to pthread_setaffinity_np.
 */
#include "platform/cpu_topology.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Tarnwell {
namespace {

const char* kNodeFolder = "/sys/devices/system/node";

}  // namespace

size_t LogicalProcessorCount() {
  // Online processors; sysconf gives -1 on error, which becomes 0.
  long count = ::sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? static_cast<size_t>(count) : 0;
}

unsigned NumaNodeCount() {
  std::error_code ec;
  int highest = -1;
  for (const auto& entry : std::filesystem::directory_iterator(kNodeFolder, ec)) {
    std::string name = entry.path().filename().string();
    // Only "node" followed by digits counts. A bare "node" and names such as "node1a" are skipped.
    if (!name.starts_with("node") || name.size() == 4) continue;
    if (name.find_first_not_of("0123456789", 4) != std::string::npos) continue;
    highest = std::max(highest, std::atoi(name.c_str() + 4));
  }
  // A folder that cannot be opened leaves the loop empty and gives 1. Nodes 0 and 2 give 3, since
  // gaps in the numbering are counted.
  return highest < 0 ? 1u : static_cast<unsigned>(highest + 1);
}

std::vector<int> ParseCpuList(const std::string& text) {
  std::vector<int> cpus;
  std::stringstream ranges(text);
  std::string range;
  while (std::getline(ranges, range, ',')) {
    // A piece with other characters is skipped rather than failing the whole list. Blanks and line
    // feeds are allowed so a raw sysfs line still parses.
    if (range.empty() || range.find_first_not_of("0123456789-\n ") != std::string::npos) continue;
    size_t dash = range.find('-');
    int first = std::atoi(range.c_str());
    // E.g. "10-11" gives first 10 and last 11 and pushes both, "8" pushes just 8, and a reversed
    // "5-3" pushes nothing.
    int last = dash == std::string::npos ? first : std::atoi(range.c_str() + dash + 1);
    for (int cpu = first; cpu <= last; ++cpu) cpus.push_back(cpu);
  }
  return cpus;
}

bool PinCurrentThreadToNumaNode(unsigned node) {
  std::ifstream in(std::string(kNodeFolder) + "/node" + std::to_string(node) + "/cpulist");
  std::string text;
  // Only the first line of the node's cpulist is read; a node without that file gives false.
  if (!in || !std::getline(in, text)) return false;
  std::vector<int> cpus = ParseCpuList(text);
  if (cpus.empty()) return false;
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cpus)
    if (cpu >= 0 && cpu < CPU_SETSIZE) CPU_SET(cpu, &set);
  // Affects only the calling thread; other threads keep their affinity.
  return ::pthread_setaffinity_np(::pthread_self(), sizeof set, &set) == 0;
}

}  // namespace Tarnwell
