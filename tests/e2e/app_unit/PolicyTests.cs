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

		static void Run (Check check, Func<PolicyFixture, Case []> cases)
		{
			using (var fixture = new PolicyFixture ()) {
				var policy = new LocalOnlyPolicy (fixture.Resources);
				foreach (var c in cases (fixture)) {
					PolicyDecision decision = policy.DecideNavigation (c.Url);
					check.Equal (c.Use ? "use" : "ignore", decision.Action, c.Name + " (" + (c.Url ?? "null") + ", " + decision.Reason + ")");
					check.That (!string.IsNullOrEmpty (decision.Reason), c.Name + ": the decision gives a reason");
				}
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
				new Case ("FILE in capitals", "FILE://" + f.Resources + "/index.html", true),
			});
		}

		public static void Inside (Check check)
		{
			Run (check, f => new [] {
				new Case ("a page", f.Url (f.Resources + "/index.html"), true),
				new Case ("a page in a subdirectory", f.Url (f.Resources + "/sub/page.html"), true),
				new Case ("localhost as the host", "file://localhost" + f.Resources + "/index.html", true),
				new Case ("the one-slash form", "file:" + f.Resources + "/index.html", true),
				new Case ("query and fragment", f.Url (f.Resources + "/index.html?a=1#top"), true),
				new Case ("a percent-encoded space", f.Url (f.Resources + "/space%20name.html"), true),
				new Case (".. that stays inside", f.Url (f.Resources + "/sub/../index.html"), true),
				new Case ("%2e%2e that stays inside", f.Url (f.Resources + "/sub/%2e%2e/index.html"), true),
				new Case ("the resources directory itself", f.Url (f.Resources), false),
				new Case ("a directory inside", f.Url (f.Resources + "/dir"), false),
				new Case ("a missing file inside", f.Url (f.Resources + "/missing.html"), false),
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
				check.Equal ("use", throughAlias.DecideNavigation (fixture.Url (fixture.Resources + "/index.html")).Action,
					"a policy made through another name uses the canonical path");
			}
			// At the file system's root every existing file is inside.
			var everything = new LocalOnlyPolicy ("/");
			check.Equal ("use", everything.DecideNavigation ("file:///etc/passwd").Action, "the root directory as the resources directory");
		}
	}
}
