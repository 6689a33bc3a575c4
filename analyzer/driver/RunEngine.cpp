// The engine the run uses. Until the Java front end's parse engine is linked here, the run gets an
// engine that keeps its inputs and parses nothing, so the rest of the run works end to end.
#include "RunEngine.h"

#include <vector>

namespace {

class NoFrontEndEngine final : public RunEngine {
 public:
  void addFile(const std::string& path) override { files_.push_back(path); }
  void prependClassPath(const std::string&) override {}
  void appendClassPath(const std::string&) override {}
  void parserWarnings(bool) override {}
  void setVerbosity(int) override {}
  void doJavaDoc(bool) override {}
  bool parse() override { return true; }
  int getNumberOfFiles() const override { return 0; }
  std::string getFilename(int) const override { return std::string(); }
  bool hasParseTree(int) const override { return false; }
  Node* getTopNode(int) const override { return nullptr; }
  long getNumberLinesParsed() const override { return 0; }
  int getClassPathCount() const override { return 0; }
  std::string getClassPath(int) const override { return std::string(); }

 private:
  std::vector<std::string> files_;
};

}  // namespace

std::unique_ptr<RunEngine> createRunEngine(JavaMessageStrategy&, bool) {
  return std::make_unique<NoFrontEndEngine>();
}
