using System;

namespace ObjCRuntime {
	// Ties a managed type to the Objective-C class (or protocol) of this name.
	[AttributeUsage (AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = false)]
	public sealed class RegisterAttribute : Attribute {
		public RegisterAttribute (string name)
		{
			Name = name;
		}

		public string Name { get; }
	}
}
