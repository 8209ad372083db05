"""A loopback fake of the GitHub REST API and of raw file downloads, for the GitHub tests.

Usage: github_fake_server.py PORT_FILE CONFIG_FILE
Listens on 127.0.0.1 (a free port, written to PORT_FILE). The repositories it serves are
real Git repositories; CONFIG_FILE, read afresh for every request, is JSON:
  {"log": "<file>",                          every request is appended as a line
                                             "METHOD TARGET AUTHORIZATION" ("-" when absent)
   "tokens": ["<token>", ...],               the tokens the service accepts
   "repos": {"<owner>/<repo>": {"git_dir": "<path>", "token": "<token>" or null}},
   "faults": {"<METHOD> <target prefix>": {"status": <status>, "message": "<text>"}}}
                                             answers matching requests with that status
                                             (status 0: closes the connection unanswered)
A repository with a token is private: without that token it answers 404, as GitHub does.
A token that is sent but not accepted gets 401 "Bad credentials" on every request.

Routes (as GitHub's REST documentation describes them):
  GET  /api/user                                 the authenticated user, 401 without
  GET  /api/rate_limit                           {"resources": ..., "rate": {...}}
  GET  /api/repos/O/R                            the repository, with "default_branch"
  GET  /api/repos/O/R/git/refs/heads/BRANCH      {"ref", "object": {"sha", "type"}}
  GET  /api/repos/O/R/git/trees/SHA[?recursive=1]  {"sha", "tree": [...], "truncated"}
  GET  /api/repos/O/R/contents/PATH[?ref=REF]    a file: {"type": "file", "sha", "content", ...}
  PUT  /api/repos/O/R/contents/PATH              updates a file: {"message", "content", "sha",
                                                 "branch"}; 409 when "sha" is not current
  GET  /raw/O/R/REF/PATH                         the file's bytes (REF may contain '/')
"""
import base64
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_server import LoopbackHandler, http_server, serve

GIT_ENV = dict(os.environ, GIT_CONFIG_NOSYSTEM="1", GIT_CONFIG_GLOBAL="/dev/null",
               GIT_AUTHOR_NAME="Fake GitHub", GIT_AUTHOR_EMAIL="fake@example.invalid",
               GIT_COMMITTER_NAME="Fake GitHub", GIT_COMMITTER_EMAIL="fake@example.invalid")
NOT_FOUND = {"message": "Not Found", "documentation_url": "https://docs.github.com/rest"}


def git(git_dir, *args, data=None, env=None):
    """Runs git on the repository; its stdout as bytes, or None when it fails."""
    result = subprocess.run(["git", "--git-dir=" + git_dir] + list(args), input=data,
                            capture_output=True, env=env or GIT_ENV)
    return result.stdout if result.returncode == 0 else None


def resolve(git_dir, revision):
    out = git(git_dir, "rev-parse", "--verify", "--quiet", revision)
    return out.decode().strip() if out else None


def default_branch(git_dir):
    return git(git_dir, "symbolic-ref", "--short", "HEAD").decode().strip()


def split_segments(path):
    """The percent-decoded segments of a request path."""
    return [urllib.parse.unquote_to_bytes(s).decode("utf-8", "surrogateescape") for s in path.split("/")]


class Handler(LoopbackHandler):
    def answer(self, status, body, content_type="application/json; charset=utf-8"):
        if not isinstance(body, bytes):
            body = json.dumps(body).encode()  # ensure_ascii: non-ASCII as \uXXXX, as GitHub does
        self.send_whole(status, body, [("Content-Type", content_type)])

    def handle_any(self):
        with open(sys.argv[2]) as f:
            self.config = json.load(f)
        auth = self.headers.get("Authorization")
        with open(self.config["log"], "a") as log:
            log.write("%s %s %s\n" % (self.command, self.path, auth or "-"))
        length = int(self.headers.get("Content-Length", "0"))
        self.request_body = self.rfile.read(length) if length else b""
        for prefix, fault in self.config.get("faults", {}).items():
            if (self.command + " " + self.path).startswith(prefix):
                if fault["status"] == 0:
                    self.close_connection = True
                    return None
                return self.answer(fault["status"], {"message": fault["message"]})
        self.token = auth[len("token "):] if auth and auth.startswith("token ") else None
        if auth and self.token not in self.config.get("tokens", []):
            return self.answer(401, {"message": "Bad credentials", "documentation_url": "https://docs.github.com/rest"})
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        parts = url.path.split("/")[1:]
        if parts[:2] == ["api", "user"]:
            return self.user()
        if parts[:2] == ["api", "rate_limit"]:
            return self.rate_limit()
        if parts[:2] == ["api", "repos"] and len(parts) >= 4:
            return self.api_repo(parts[2], parts[3], "/".join(parts[4:]), query)
        if parts[0] == "raw" and len(parts) >= 5:
            return self.raw(parts[1], parts[2], split_segments("/".join(parts[3:])))
        return self.answer(404, NOT_FOUND)

    do_GET = do_PUT = handle_any

    def repository(self, owner, repo):
        """The git folder of a repository the request may see, else None."""
        entry = self.config["repos"].get(split_segments(owner)[0] + "/" + split_segments(repo)[0])
        if not entry or (entry.get("token") and entry["token"] != self.token):
            return None
        return entry["git_dir"]

    def user(self):
        if not self.token:
            return self.answer(401, {"message": "Requires authentication"})
        return self.answer(200, {"login": "tester", "id": 1, "type": "User"})

    def rate_limit(self):
        limit = 5000 if self.token else 60
        rate = {"limit": limit, "remaining": limit - 1, "reset": 1700000000, "used": 1}
        return self.answer(200, {"resources": {"core": rate}, "rate": rate})

    def api_repo(self, owner, repo, rest, query):
        git_dir = self.repository(owner, repo)
        if git_dir is None:
            return self.answer(404, NOT_FOUND)
        if rest == "":
            entry = self.config["repos"][split_segments(owner)[0] + "/" + split_segments(repo)[0]]
            return self.answer(200, {"name": repo, "full_name": owner + "/" + repo,
                                     "private": bool(entry.get("token")), "default_branch": default_branch(git_dir)})
        if rest.startswith("git/refs/heads/"):
            branch = "/".join(split_segments(rest[len("git/refs/heads/"):]))
            sha = resolve(git_dir, "refs/heads/" + branch + "^{commit}")
            if sha is None:
                return self.answer(404, NOT_FOUND)
            return self.answer(200, {"ref": "refs/heads/" + branch,
                                     "object": {"sha": sha, "type": "commit"}})
        if rest.startswith("git/trees/"):
            return self.tree(git_dir, rest[len("git/trees/"):], query.get("recursive") == ["1"])
        if rest.startswith("contents/"):
            path = "/".join(split_segments(rest[len("contents/"):]))
            ref = query.get("ref", [default_branch(git_dir)])[0]
            if self.command == "PUT":
                return self.update_file(git_dir, path)
            return self.file_contents(git_dir, ref, path)
        return self.answer(404, NOT_FOUND)

    def tree(self, git_dir, sha, recursive):
        tree_sha = resolve(git_dir, sha + "^{tree}")
        if tree_sha is None:
            return self.answer(404, NOT_FOUND)
        out = git(git_dir, "ls-tree", "-l", "-z", *(["-r", "-t"] if recursive else []), tree_sha)
        entries = []
        for record in out.split(b"\0"):
            if not record:
                continue
            head, path = record.split(b"\t", 1)
            mode, kind, object_sha, size = head.decode().split()
            entry = {"path": path.decode("utf-8"), "mode": mode, "type": kind, "sha": object_sha}
            if kind == "blob":
                entry["size"] = int(size)
            entries.append(entry)
        return self.answer(200, {"sha": tree_sha, "tree": entries, "truncated": False})

    def blob(self, git_dir, ref, path):
        """The blob id and bytes of path at ref, or (None, None)."""
        sha = resolve(git_dir, ref + ":" + path)
        if sha is None or git(git_dir, "cat-file", "-t", sha).strip() != b"blob":
            return None, None
        return sha, git(git_dir, "cat-file", "blob", sha)

    def file_contents(self, git_dir, ref, path):
        sha, content = self.blob(git_dir, ref, path)
        if sha is None:
            return self.answer(404, NOT_FOUND)
        encoded = base64.encodebytes(content).decode()  # GitHub breaks the base64 into lines too
        return self.answer(200, {"type": "file", "encoding": "base64", "size": len(content),
                                 "name": path.rsplit("/", 1)[-1], "path": path, "content": encoded, "sha": sha})

    def update_file(self, git_dir, path):
        request = json.loads(self.request_body)
        branch = request.get("branch") or default_branch(git_dir)
        head = resolve(git_dir, "refs/heads/" + branch)
        if head is None:
            return self.answer(404, {"message": "Branch %s not found" % branch})
        current, _ = self.blob(git_dir, head, path)
        if request.get("sha") != current:
            return self.answer(409, {"message": "%s does not match %s" % (path, request.get("sha")),
                                     "documentation_url": "https://docs.github.com/rest"})
        content = base64.b64decode(request["content"], validate=True)
        blob = git(git_dir, "hash-object", "-w", "--stdin", data=content).decode().strip()
        with tempfile.TemporaryDirectory() as scratch:
            env = dict(GIT_ENV, GIT_INDEX_FILE=os.path.join(scratch, "index"))
            git(git_dir, "read-tree", head, env=env)
            git(git_dir, "update-index", "--add", "--cacheinfo", "100644," + blob + "," + path, env=env)
            tree = git(git_dir, "write-tree", env=env).decode().strip()
        commit = git(git_dir, "commit-tree", tree, "-p", head, "-m", request["message"]).decode().strip()
        git(git_dir, "update-ref", "refs/heads/" + branch, commit, head)
        return self.answer(200, {"content": {"name": path.rsplit("/", 1)[-1], "path": path, "sha": blob,
                                             "size": len(content)},
                                 "commit": {"sha": commit, "message": request["message"]}})

    def raw(self, owner, repo, segments):
        git_dir = self.repository(owner, repo)
        if git_dir is not None:
            for split in range(len(segments) - 1, 0, -1):  # the longest ref that exists
                ref = "/".join(segments[:split])
                if resolve(git_dir, "refs/heads/" + ref) or resolve(git_dir, ref + "^{commit}"):
                    sha, content = self.blob(git_dir, ref, "/".join(segments[split:]))
                    if sha is not None:
                        return self.answer(200, content, "text/plain; charset=utf-8")
                    break
        return self.answer(404, b"404: Not Found", "text/plain; charset=utf-8")


def main():
    serve(http_server(Handler), sys.argv[1])


if __name__ == "__main__":
    main()
