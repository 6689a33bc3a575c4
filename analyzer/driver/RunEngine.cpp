// The engine the run uses: the front end's parse engine with the resolution pass installed, when the
// build has them; otherwise an engine that keeps its inputs and parses nothing, so that the rest of
// the run works end to end.
#include "RunEngine.h"

#ifdef BM_WITH_PARSE_ENGINE

#include "GlobalDictionary.h"
#include "JavaParseEngine.h"
#include "ParseEngineAdapter.h"
#include "ResolveVisitor.h"

std::unique_ptr<RunEngine> createRunEngine(JavaMessageStrategy& parserChannel, bool useClassFiles) {
  installResolveVisitor();
  return std::make_unique<ParseEngineAdapter<JavaParseEngine>>(parserChannel, useClassFiles);
}

#else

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

#endif
