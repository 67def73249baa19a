using System;
using System.IO;

namespace Kestavo {
	// Uses a navigation only when it leads to a file inside the resources directory, after every
	// symbolic link and ".." has been resolved; refuses every new window.
	public sealed class LocalOnlyPolicy {
		readonly string root;

		public LocalOnlyPolicy (string resourcesDirectory)
		{
			if (resourcesDirectory == null)
				throw new ArgumentNullException (nameof (resourcesDirectory));
			string canonical = RealPath.Resolve (resourcesDirectory);
			if (canonical == null || !Directory.Exists (canonical))
				throw new ArgumentException ("The resources directory '" + resourcesDirectory + "' does not exist.", nameof (resourcesDirectory));
			root = canonical;
		}

		// The resources directory, canonical.
		public string Root => root;

		public PolicyDecision DecideNavigation (string url)
		{
			string path, problem;
			if (!FileUrl.TryGetPath (url, out path, out problem))
				return PolicyDecision.Ignored (problem);
			string canonical = RealPath.Resolve (path);
			if (canonical == null)
				return PolicyDecision.Ignored ("the file does not exist");
			if (!IsInsideRoot (canonical))
				return PolicyDecision.Ignored ("'" + canonical + "' is outside the resources directory");
			if (!File.Exists (canonical))
				return PolicyDecision.Ignored ("'" + canonical + "' is not a file");
			return PolicyDecision.Used ("a file inside the resources directory");
		}

		public PolicyDecision DecideNewWindow (string url, string frameName)
		{
			return PolicyDecision.Ignored ("new windows are refused");
		}

		// Whole path components: "/app/Resources-evil" is not inside "/app/Resources".
		bool IsInsideRoot (string canonical)
		{
			if (root == "/")
				return canonical.StartsWith ("/", StringComparison.Ordinal);
			return canonical.StartsWith (root + "/", StringComparison.Ordinal);
		}
	}
}
