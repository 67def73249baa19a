using System;
using System.IO;

namespace Kestavo.Tests {
	// The local-only policy on a real tree: each case is a URL and whether it must be used.
	static class PolicyTests {
		struct Case {
			public string Name;
			public string Url;
			public bool Use;

			public Case (string name, string url, bool use)
			{
				Name = name;
				Url = url;
				Use = use;
			}
		}

		// A reading in which the toolkit agrees with our own: what NSURL gives for plain URLs.
		// The differential end-to-end test sets the real NSURL beside the policy.
		public static UrlReading Agreeing (string text)
		{
			string path, problem;
			FileUrl.TryGetPath (text, out path, out problem);
			string scheme = FileUrl.SchemeOf (text);
			string host = null;
			if (text != null && text.StartsWith ("file://", StringComparison.Ordinal)) {
				int slash = text.IndexOf ('/', 7);
				host = slash < 0 ? text.Substring (7) : text.Substring (7, slash - 7);
			}
			return new UrlReading { Text = text, Scheme = scheme, Host = host, Path = path, IsFileUrl = scheme == "file" };
		}

		static void Run (Check check, Func<PolicyFixture, Case []> cases)
		{
			using (var fixture = new PolicyFixture ()) {
				var policy = new LocalOnlyPolicy (fixture.Resources);
				foreach (var c in cases (fixture))
					Expect (check, policy, c.Name, Agreeing (c.Url), c.Use);
			}
		}

		static void Expect (Check check, LocalOnlyPolicy policy, string name, UrlReading reading, bool use)
		{
			PolicyDecision decision = policy.DecideNavigation (reading);
			check.Equal (use ? "use" : "ignore", decision.Action, name + " (" + (reading?.Text ?? "null") + ", " + decision.Reason + ")");
			check.That (!string.IsNullOrEmpty (decision.Reason), name + ": the decision gives a reason");
			if (use) {
				// The file decided on is canonical and inside: it is all the web view may open.
				check.That (decision.File != null && decision.File.StartsWith (policy.Root + "/", StringComparison.Ordinal)
					&& RealPath.Resolve (decision.File) == decision.File, name + ": names a canonical file inside, not '" + decision.File + "'");
			} else {
				check.That (decision.File == null, name + ": an ignored navigation names no file");
			}
		}

		// The toolkit's reading set against our own: any part the web view reads apart from the
		// path, or a path that differs, refuses the URL whatever the path would resolve to.
		public static void Readings (Check check)
		{
			using (var f = new PolicyFixture ()) {
				var policy = new LocalOnlyPolicy (f.Resources);
				string index = f.Url (f.Resources + "/index.html");
				Func<Action<UrlReading>, UrlReading> changed = change => {
					UrlReading r = Agreeing (index);
					change (r);
					return r;
				};
				var cases = new [] {
					new { Name = "the control case", Reading = Agreeing (index), Use = true },
					new { Name = "no reading", Reading = (UrlReading) null, Use = false },
					new { Name = "no text", Reading = changed (r => r.Text = null), Use = false },
					new { Name = "the toolkit cuts the path at ';'", Reading = changed (r => { r.Path = f.Resources; r.Parameters = "x"; }), Use = false },
					new { Name = "parameters only", Reading = changed (r => r.Parameters = "x"), Use = false },
					new { Name = "a query", Reading = changed (r => r.Query = "q"), Use = false },
					new { Name = "a fragment", Reading = changed (r => r.Fragment = "top"), Use = false },
					new { Name = "another path", Reading = changed (r => r.Path = f.Resources + "/sub/page.html"), Use = false },
					new { Name = "no path", Reading = changed (r => r.Path = null), Use = false },
					new { Name = "not a file URL to the toolkit", Reading = changed (r => r.IsFileUrl = false), Use = false },
					new { Name = "another scheme to the toolkit", Reading = changed (r => r.Scheme = "File"), Use = false },
					new { Name = "another host to the toolkit", Reading = changed (r => r.Host = "example.com"), Use = false },
					new { Name = "localhost to the toolkit", Reading = changed (r => r.Host = "localhost"), Use = true },
					new { Name = "relative to a base", Reading = changed (r => r.IsRelative = true), Use = false },
					new { Name = "a user", Reading = changed (r => r.User = "u"), Use = false },
					new { Name = "a password", Reading = changed (r => r.Password = "p"), Use = false },
					new { Name = "a port", Reading = changed (r => r.HasPort = true), Use = false },
				};
				foreach (var c in cases)
					Expect (check, policy, c.Name, c.Reading, c.Use);
			}
		}

		public static void Schemes (Check check)
		{
			Run (check, f => new [] {
				new Case ("http", "http://example.com/", false),
				new Case ("https", "https://example.com/index.html", false),
				new Case ("https naming a resource's path", "https://localhost" + f.Resources + "/index.html", false),
				new Case ("ftp", "ftp://example.com/index.html", false),
				new Case ("data", "data:text/html,<p>hi</p>", false),
				new Case ("javascript", "javascript:alert(1)", false),
				new Case ("about", "about:blank", false),
				new Case ("file, the control case", f.Url (f.Resources + "/index.html"), true),
				new Case ("FILE in capitals", "FILE://" + f.Resources + "/index.html", false),
				new Case ("File in mixed case", "File://" + f.Resources + "/index.html", false),
			});
		}

		public static void Inside (Check check)
		{
			Run (check, f => new [] {
				new Case ("a page", f.Url (f.Resources + "/index.html"), true),
				new Case ("a page in a subdirectory", f.Url (f.Resources + "/sub/page.html"), true),
				new Case ("localhost as the host", "file://localhost" + f.Resources + "/index.html", true),
				new Case ("the one-slash form", "file:" + f.Resources + "/index.html", true),
				new Case ("a query", f.Url (f.Resources + "/index.html?a=1"), false),
				new Case ("a fragment", f.Url (f.Resources + "/index.html#top"), false),
				new Case ("parameters", f.Url (f.Resources + "/index.html;p"), false),
				new Case ("';' in a directory name", f.Url (f.Resources + "/sub;x/../index.html"), false),
				new Case ("an escaped ';'", f.Url (f.Resources + "/semi%3Bcolon.html"), true),
				new Case ("a doubled slash", f.Url (f.Resources + "//index.html"), true),
				new Case ("LOCALHOST in capitals", "file://LOCALHOST" + f.Resources + "/index.html", false),
				new Case ("a percent-encoded space", f.Url (f.Resources + "/space%20name.html"), true),
				new Case (".. that stays inside", f.Url (f.Resources + "/sub/../index.html"), true),
				new Case ("%2e%2e that stays inside", f.Url (f.Resources + "/sub/%2e%2e/index.html"), true),
				new Case ("the resources directory itself", f.Url (f.Resources), false),
				new Case ("a directory inside", f.Url (f.Resources + "/dir"), false),
				new Case ("a missing file inside", f.Url (f.Resources + "/missing.html"), false),
				new Case ("a FIFO inside", f.Url (f.Resources + "/fifo.html"), false),
			});
		}

		public static void Escapes (Check check)
		{
			Run (check, f => new [] {
				new Case ("a file beside the resources", f.Url (f.App + "/secret.txt"), false),
				new Case ("an absolute system file", "file:///etc/passwd", false),
				new Case ("../ out of the resources", f.Url (f.Resources + "/../secret.txt"), false),
				new Case ("../../ from a subdirectory", f.Url (f.Resources + "/sub/../../secret.txt"), false),
				new Case ("%2e%2e", f.Url (f.Resources + "/%2e%2e/secret.txt"), false),
				new Case ("%2E%2E", f.Url (f.Resources + "/%2E%2E/secret.txt"), false),
				new Case ("%2e%2e%2f as one segment", f.Url (f.Resources + "/%2e%2e%2fsecret.txt"), false),
				new Case ("%2F inside", f.Url (f.Resources + "/sub%2Fpage.html"), false),
				new Case ("a sibling whose name starts with Resources", f.Url (f.App + "/Resources-evil/page.html"), false),
				new Case ("the sibling reached through ..", f.Url (f.Resources + "/../Resources-evil/page.html"), false),
				new Case ("another host", "file://example.com" + f.Resources + "/index.html", false),
			});
		}

		public static void Symlinks (Check check)
		{
			Run (check, f => new [] {
				new Case ("a link to a file inside", f.Url (f.Resources + "/inner-link"), true),
				new Case ("a link to a file outside", f.Url (f.Resources + "/outer-link"), false),
				new Case ("a file reached through a link to the parent", f.Url (f.Resources + "/outer-dir-link/secret.txt"), false),
				new Case ("back inside through a link to the parent", f.Url (f.Resources + "/outer-dir-link/Resources/index.html"), true),
				new Case ("a loop of links", f.Url (f.Resources + "/loop-a"), false),
				new Case ("the resources through another name", f.Url (f.Alias + "/index.html"), true),
				new Case ("outside through another name", f.Url (f.Alias + "/../secret.txt"), false),
			});
		}

		public static void Malformed (Check check)
		{
			Run (check, f => new [] {
				new Case ("null", null, false),
				new Case ("empty", "", false),
				new Case ("blank", "   ", false),
				new Case ("no scheme", "index.html", false),
				new Case ("a path without a scheme", f.Resources + "/index.html", false),
				new Case ("a colon first", "://x", false),
				new Case ("file: with a relative path", "file:index.html", false),
				new Case ("file:// with nothing after", "file://", false),
				new Case ("a broken escape", f.Url (f.Resources + "/%zz.html"), false),
				new Case ("an escape cut short", f.Url (f.Resources + "/index.html%"), false),
				new Case ("an escaped NUL", f.Url (f.Resources + "/index.html%00.txt"), false),
				new Case ("an escape that is not UTF-8", f.Url (f.Resources + "/%ff.html"), false),
				new Case ("a raw space", "file://" + f.Resources + "/space name.html", false),
				new Case ("a control character", f.Url (f.Resources + "/index.html\n"), false),
			});
		}

		// The start page's address reads back as its path, whatever the path holds.
		public static void UrlsOfPaths (Check check)
		{
			string [] paths = { "/a/index.html", "/dir;x/index.html", "/a#b/c?d.html", "/sp ace/%41.html", "/caf\u00e9/x", "/" };
			foreach (string path in paths) {
				string url = FileUrl.FromPath (path);
				string back, problem;
				check.That (FileUrl.TryGetPath (url, out back, out problem), "'" + url + "' reads one way (" + problem + ")");
				check.Equal (path, back, "the path of " + url);
				check.That (url.IndexOfAny (new [] { ';', '?', '#', ' ' }) < 0, url + " holds no character read apart from the path");
			}
			check.Throws<ArgumentException> (() => FileUrl.FromPath ("relative/x"), "a relative path has no file: URL");
		}

		public static void NewWindows (Check check)
		{
			using (var fixture = new PolicyFixture ()) {
				var policy = new LocalOnlyPolicy (fixture.Resources);
				string [] urls = { fixture.Url (fixture.Resources + "/index.html"), "https://example.com/", null };
				string [] names = { "_blank", "other", null };
				foreach (string url in urls) {
					foreach (string name in names) {
						PolicyDecision decision = policy.DecideNewWindow (url, name);
						check.Equal ("ignore", decision.Action, string.Format ("a new window '{0}' for {1}", name, url ?? "null"));
					}
				}
			}
		}

		public static void Construction (Check check)
		{
			check.Throws<ArgumentNullException> (() => new LocalOnlyPolicy (null), "no resources directory");
			using (var fixture = new PolicyFixture ()) {
				check.Throws<ArgumentException> (() => new LocalOnlyPolicy (fixture.Resources + "/missing"), "a missing resources directory");
				check.Throws<ArgumentException> (() => new LocalOnlyPolicy (fixture.Resources + "/index.html"), "a file as the resources directory");
				var throughAlias = new LocalOnlyPolicy (fixture.Alias);
				check.Equal (new LocalOnlyPolicy (fixture.Resources).Root, throughAlias.Root, "the root is canonical whatever name it is given by");
				check.Equal ("use", throughAlias.DecideNavigation (Agreeing (fixture.Url (fixture.Resources + "/index.html"))).Action,
					"a policy made through another name uses the canonical path");
			}
			// At the file system's root every existing file is inside.
			var everything = new LocalOnlyPolicy ("/");
			check.Equal ("use", everything.DecideNavigation (Agreeing ("file:///etc/passwd")).Action, "the root directory as the resources directory");
		}
	}
}
