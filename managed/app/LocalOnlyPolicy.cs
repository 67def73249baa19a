using System;

namespace Kestavo {
	// Uses a navigation only when it leads to a regular file inside the resources directory,
	// after every symbolic link and ".." has been resolved, and only when the URL reads one way:
	// the toolkit's reading (the web view's) and our own strict one must agree on every part.
	// Refuses every new window. The decision names the canonical file, which is all the web
	// view may open.
	public sealed class LocalOnlyPolicy {
		readonly string root;

		public LocalOnlyPolicy (string resourcesDirectory)
		{
			if (resourcesDirectory == null)
				throw new ArgumentNullException (nameof (resourcesDirectory));
			string canonical = RealPath.Resolve (resourcesDirectory);
			if (canonical == null || !RealPath.IsDirectory (canonical))
				throw new ArgumentException ("The resources directory '" + resourcesDirectory + "' does not exist.", nameof (resourcesDirectory));
			root = canonical;
		}

		// The resources directory, canonical.
		public string Root => root;

		public PolicyDecision DecideNavigation (UrlReading url)
		{
			string problem = ReadingProblem (url);
			if (problem != null)
				return PolicyDecision.Ignored (problem);
			string canonical = RealPath.Resolve (url.Path);
			if (canonical == null)
				return PolicyDecision.Ignored ("the file does not exist");
			if (!IsInsideRoot (canonical))
				return PolicyDecision.Ignored ("'" + canonical + "' is outside the resources directory");
			if (!RealPath.IsRegularFile (canonical))
				return PolicyDecision.Ignored ("'" + canonical + "' is not a regular file");
			return PolicyDecision.UsedFile (canonical, "'" + canonical + "', a file inside the resources directory");
		}

		public PolicyDecision DecideNewWindow (string url, string frameName)
		{
			return PolicyDecision.Ignored ("new windows are refused");
		}

		// Why the URL does not read one way as a local file, or null when it does.
		static string ReadingProblem (UrlReading url)
		{
			if (url == null || url.Text == null)
				return "the request has no address";
			string ownPath, problem;
			if (!FileUrl.TryGetPath (url.Text, out ownPath, out problem))
				return problem;
			if (url.Scheme != FileUrl.Scheme || !url.IsFileUrl)
				return "the web view does not read the address as a file";
			if (url.IsRelative)
				return "the address is relative to another";
			if (!string.IsNullOrEmpty (url.Host) && url.Host != FileUrl.LocalHost)
				return "the file is on another host ('" + url.Host + "')";
			if (url.Parameters != null || url.Query != null || url.Fragment != null)
				return "the web view reads parameters, a query or a fragment apart from the path";
			if (url.User != null || url.Password != null || url.HasPort)
				return "the address names a user, a password or a port";
			if (url.Path != ownPath)
				return "the address reads two ways ('" + (url.Path ?? "no path") + "' and '" + ownPath + "')";
			return null;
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
