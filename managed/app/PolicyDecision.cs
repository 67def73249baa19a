namespace Kestavo {
	// What the local-only policy answers for one request, and why; a navigation that is used
	// names the file decided on, as a canonical path.
	public sealed class PolicyDecision {
		public bool Use { get; }
		public string Reason { get; }
		public string File { get; }

		PolicyDecision (bool use, string reason, string file)
		{
			Use = use;
			Reason = reason;
			File = file;
		}

		public static PolicyDecision UsedFile (string canonicalPath, string reason)
		{
			return new PolicyDecision (true, reason, canonicalPath);
		}

		public static PolicyDecision Ignored (string reason)
		{
			return new PolicyDecision (false, reason, null);
		}

		public string Action => Use ? "use" : "ignore";

		public override string ToString ()
		{
			return Action + " (" + Reason + ")";
		}
	}
}
