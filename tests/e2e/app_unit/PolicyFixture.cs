using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;

namespace Kestavo.Tests {
	// A throw-away tree around a resources directory:
	//   <base>/app/Resources/{index.html, sub/page.html, space name.html, semi;colon.html, fifo.html (a FIFO),
	//                         dir/, inner-link -> index.html,
	//                         outer-link -> ../secret.txt, outer-dir-link -> .., loop-a <-> loop-b}
	//   <base>/app/secret.txt   <base>/app/Resources-evil/page.html   <base>/alias -> app/Resources
	sealed class PolicyFixture : IDisposable {
		public readonly string Base;
		public readonly string App;
		public readonly string Resources;
		public readonly string Alias;
		readonly List<string> links = new List<string> ();

		[DllImport ("libc", SetLastError = true)]
		static extern int symlink (string target, string link);

		[DllImport ("libc", SetLastError = true)]
		static extern int unlink (string path);

		[DllImport ("libc", SetLastError = true)]
		static extern int mkfifo (string path, uint mode);

		public PolicyFixture ()
		{
			Base = Path.Combine (Path.GetTempPath (), "kestavo-policy-" + Guid.NewGuid ().ToString ("N"));
			App = Path.Combine (Base, "app");
			Resources = Path.Combine (App, "Resources");
			Alias = Path.Combine (Base, "alias");
			Directory.CreateDirectory (Path.Combine (Resources, "sub"));
			Directory.CreateDirectory (Path.Combine (Resources, "dir"));
			Directory.CreateDirectory (Path.Combine (App, "Resources-evil"));
			Write (Path.Combine (Resources, "index.html"));
			Write (Path.Combine (Resources, "sub", "page.html"));
			Write (Path.Combine (Resources, "space name.html"));
			Write (Path.Combine (Resources, "semi;colon.html"));
			if (mkfifo (Path.Combine (Resources, "fifo.html"), 0x180) != 0)
				throw new IOException ("cannot make a FIFO: error " + Marshal.GetLastWin32Error ());
			Write (Path.Combine (App, "secret.txt"));
			Write (Path.Combine (App, "Resources-evil", "page.html"));
			Link ("index.html", Path.Combine (Resources, "inner-link"));
			Link ("../secret.txt", Path.Combine (Resources, "outer-link"));
			Link ("..", Path.Combine (Resources, "outer-dir-link"));
			Link ("loop-b", Path.Combine (Resources, "loop-a"));
			Link ("loop-a", Path.Combine (Resources, "loop-b"));
			Link (Path.Combine ("app", "Resources"), Alias);
		}

		// A file: URL of a path under the base directory, written as given (no escaping).
		public string Url (string path)
		{
			return "file://" + path;
		}

		static void Write (string path)
		{
			File.WriteAllText (path, "<p>fixture</p>");
		}

		void Link (string target, string link)
		{
			if (symlink (target, link) != 0)
				throw new IOException ("cannot make the symbolic link " + link + ": error " + Marshal.GetLastWin32Error ());
			links.Add (link);
		}

		// The links go first, as links, so that deleting the tree cannot follow one out of it.
		public void Dispose ()
		{
			foreach (string link in links)
				unlink (link);
			Directory.Delete (Base, true);
		}
	}
}
